// Keeping the window placement in the registry store.
#include "shell/ui/WindowPlacement.h"

#include "platform/Gbk.h"
#include "platform/RegistryKey.h"

namespace {

// Saving and loading both use the current user's hive, so each user gets a placement of their own.
constexpr platform::RegistryRoot kRoot = platform::RegistryRoot::CurrentUser;

std::string PlacementKeyPath() {
    return gbk::Literal("Software\\应用程序向导生成的本地应用程序\\墨澜通\\Window");
}

QByteArray ReadBinary(const platform::RegistryKey& key, std::string_view name) {
    const auto value = key.QueryValue(name);
    // A missing value, or one of another type, reads as an empty array, so the window gets nothing
    // rather than bytes that were not saved as binary.
    if (!value || value->type != platform::kRegBinary)
        return {};
    return QByteArray::fromStdString(value->data);
}

}  // namespace

void SaveWindowPlacement(const WindowPlacement& placement) {
    platform::RegistryKey key;
    // Create rather than Open, so the first save makes the key. When that fails, nothing is
    // written at all.
    if (key.Create(kRoot, PlacementKeyPath()) != platform::RegistryStatus::Ok)
        return;
    key.SetValue("Geometry", {platform::kRegBinary, placement.geometry.toStdString()});
    key.SetValue("State", {platform::kRegBinary, placement.state.toStdString()});
}

WindowPlacement LoadWindowPlacement() {
    platform::RegistryKey key;
    // A key that cannot be opened, as before the first save, gives two empty arrays.
    if (key.Open(kRoot, PlacementKeyPath()) != platform::RegistryStatus::Ok)
        return {};
    return {ReadBinary(key, "Geometry"), ReadBinary(key, "State")};
}
