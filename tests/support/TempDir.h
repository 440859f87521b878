// A temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    /// Full path of `name` inside the folder.
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    /// Writes `bytes` to `name` inside the folder and returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    /// The whole content of `name` inside the folder (empty when missing).
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path m_path;
};
