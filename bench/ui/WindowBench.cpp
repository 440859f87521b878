// Benchmarks of the main window on the generated library of 30,000 idioms: start-up of a
// process to the first painted window beside a process that shows a bare QMainWindow, a
// keystroke in the query box beside one in a plain line edit, and a full-text search from
// the window beside the library's search alone.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GeneratedLibrary.h"
#include "platform/MessageSink.h"
#include "platform/RegistryMemory.h"
#include "search/ui/AllIdiomsView.h"
#include "search/ui/SearchEdit.h"
#include "shell/AppSettings.h"
#include "shell/ui/CommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/QuillmereApp.h"

namespace {

/// A program folder whose data/ holds the generated library.
struct GeneratedProgramFolder {
    bench::GeneratedLibrary library;
    bench::TempFolder folder;
    std::string path = folder.File("");

    GeneratedProgramFolder() {
        std::filesystem::create_directory(folder.File("data"));
        std::filesystem::copy_file(library.indexPath, folder.File("data/IdmDat.Idx"));
        std::filesystem::copy_file(library.dataPath, folder.File("data/IdmDat.Dat"));
    }
};

const GeneratedProgramFolder& Generated() {
    static const GeneratedProgramFolder folder;
    return folder;
}

/// Watches a window for its first paint event.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    /// Processes events until the window was painted.
    void Wait() {
        while (!m_bPainted)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Paint)
            m_bPainted = true;
        return false;
    }

  private:
    QWidget& m_window;
    bool m_bPainted = false;
};

/// The settings of a window that shows itself at start.
CAppSettings& Settings() {
    static CAppSettings settings = [] {
        CAppSettings s;
        s.m_nMinimize = 0;
        return s;
    }();
    return settings;
}

std::unique_ptr<CMainFrame> StartFrame() {
    auto frame = std::make_unique<CMainFrame>(Settings(), Generated().path);
    if (!frame->Create())
        std::exit(1);
    FirstPaint painted(*frame);
    frame->ShowAtStartUp();
    painted.Wait();
    return frame;
}

// --- Start-up, one process a run ------------------------------------------------------------
// This program started with "--start bare" or "--start program FOLDER" shows that window,
// waits for its first paint and ends at once: the parent times the whole process.

constexpr const char* kStartOption = "--start";

[[noreturn]] void RunStartChild(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string kind = argv[2];
    if (kind == "bare") {
        QMainWindow window;
        window.resize(1000, 680);
        FirstPaint painted(window);
        window.show();
        painted.Wait();
    } else {
        // The program's own start-up: settings from the store, the frame, the library.
        platform::RecordingMessageSink messages;
        CQuillmereApp app({argv[3], QStringLiteral("quillmere-bench-%1").arg(::getpid()),
                           [] { return false; }, &messages});
        if (!app.InitInstance())
            std::_Exit(1);
        FirstPaint painted(*app.GetMainFrame());
        painted.Wait();
    }
    std::_Exit(0);
}

/// Seconds from starting this program in a start-up mode until it ended.
double StartProcessSeconds(const QStringList& arguments, const QString& configFolder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder + "/config");
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), configFolder + "/runtime");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    return bench::SecondsOf([&] {
        process.start(QCoreApplication::applicationFilePath(), arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "start-up run failed\n");
            std::exit(1);
        }
    });
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
    // The children keep their settings and sockets in a folder of their own.
    QTemporaryDir home;
    QDir().mkpath(home.path() + "/config");
    QDir().mkpath(home.path() + "/runtime");
    QFile::setPermissions(home.path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString folder = QString::fromStdString(Generated().path);
    const double floor = bench::MedianSecondsOf(9, [&] {
        StartProcessSeconds({kStartOption, QStringLiteral("bare")}, home.path());
    });
    double total = 0;
    for (auto _ : state) {
        const double seconds =
            StartProcessSeconds({kStartOption, QStringLiteral("program"), folder}, home.path());
        state.SetIterationTime(seconds);
        total += seconds;
    }
    bench::ReportAgainstFloor(state, total, floor);
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void TypeKey(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void BM_QueryBoxKeystroke(benchmark::State& state) {
    QLineEdit plain;
    plain.show();
    const double floor = bench::MedianSecondsOf(1001, [&] { TypeKey(&plain); });
    const std::unique_ptr<CMainFrame> frame = StartFrame();
    CSearchEdit* box = frame->GetQueryEdit();
    const double total = bench::TimeEachIteration(state, [&] {
        TypeKey(box);
        return true;
    });
    bench::ReportAgainstFloor(state, total, floor);
}
BENCHMARK(BM_QueryBoxKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_FullTextSearchFromTheWindow(benchmark::State& state) {
    const std::unique_ptr<CMainFrame> frame = StartFrame();
    const std::string text = "\xB5\xC4\xD2\xBB";  // 的一: a common pair of the generated text
    CIdiomLibrary floorLibrary;
    Generated().library.LoadInto(floorLibrary);
    const double floor = bench::MedianSecondsOf(5, [&] { floorLibrary.SearchFullText(text); });
    int busy = 0;
    QObject::connect(frame->GetAllIdiomsView(), &CAllIdiomsView::fullTextSearched, frame.get(),
                     [&busy] { busy += QApplication::overrideCursor() != nullptr; });
    const double total = bench::TimeEachIteration(state, [&] {
        frame->GetAllIdiomsView()->RunFullTextSearch(text);
        return frame->GetLibrary().GetFullTextCount() > 0;
    });
    bench::ReportAgainstFloor(state, total, floor);
    state.counters["results"] = frame->GetLibrary().GetFullTextCount();
    state.counters["busy_cursor"] = busy == static_cast<int>(state.iterations()) ? 1 : 0;
}
BENCHMARK(BM_FullTextSearchFromTheWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc >= 3 && std::string(argv[1]) == kStartOption)
        RunStartChild(argc, argv);
    QApplication application(argc, argv);
    // Settings, recent queries and the window placement stay in memory.
    platform::MemoryRegistryStore store;
    platform::ScopedRegistryStore storeScope(store);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
