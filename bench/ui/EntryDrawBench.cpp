// Benchmark of the entry view's drawing pass: the longest entry of the generated library of
// 30,000 idioms drawn whole into an image, with the text measurements each pass asks of Qt
// beside the number the layout walk makes, and Qt drawing the same text as one wrapped
// paragraph as the floor. And a mouse move of a drag selection over that entry (the hit
// test, the repaint of the changed cells and the paint that follows) beside a full repaint.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GeneratedLibrary.h"
#include "entry/EntrySelection.h"
#include "entry/IdiomInfoDoc.h"
#include "entry/ui/IdiomInfoView.h"
#include "platform/Gbk.h"
#include "shell/AppSettings.h"

namespace {

using namespace bench;

// The shown entry, in a view as wide as a typical entry pane.
struct LongestEntry {
    CIdiomLibrary library;
    CAppSettings settings;
    CIdiomInfoDoc document;
    int position = -1;
    std::size_t bytes = 0;

    LongestEntry() {
        Library().LoadInto(library);
        std::size_t longest = 0;
        for (std::size_t i = 0; i < Library().idioms.size(); ++i) {
            std::size_t size = 0;
            for (const std::string* field : DisplayFields(Library().idioms[i].record))
                size += field->size();
            if (size > bytes) {
                bytes = size;
                longest = i;
            }
        }
        position = library.FindIdiom(FieldText(Library().idioms[longest].entry.text));
    }

    std::unique_ptr<CIdiomInfoView> MakeView() {
        auto view = std::make_unique<CIdiomInfoView>(document, settings,
                                                     std::string(QUILLMERE_PROGRAM_DIR) + "/");
        view->resize(600, 500);
        view->ShowEntry(library, position);
        return view;
    }
};

LongestEntry& Entry() {
    static LongestEntry entry;
    return entry;
}

// Counts the measurements the walk makes: one per character and one for the label font.
class CountingVisitor : public IEntryLayoutVisitor {
  public:
    bool Character(const EntryCharCell&) override {
        ++characters;
        return true;
    }
    std::int64_t characters = 0;
};

QImage PageImage(CIdiomInfoView& view) {
    QImage image(view.GetTotalSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Qt's own layout and drawing of the entry's text as one wrapped paragraph in the same font.
double DrawFloor(CIdiomInfoView& view, QImage& image) {
    QString text;
    for (const std::string* field : DisplayFields(Entry().document.GetFields()))
        text += QString::fromStdString(gbk::ToUtf8(*field)) + QLatin1Char('\n');
    return MedianSecondsOf(21, [&] {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setFont(view.TextFont());
        painter.drawText(image.rect().adjusted(40, 20, -20, 0), Qt::TextWordWrap, text);
    });
}

void ReportMeasuring(benchmark::State& state, CIdiomInfoView& view, std::int64_t calls) {
    CountingVisitor walk;
    view.WalkLayout(walk);
    state.counters["walk_measures"] = static_cast<double>(walk.characters + 1);
    state.counters["qt_measures"] =
        static_cast<double>(calls) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["entry_bytes"] = static_cast<double>(Entry().bytes);
    state.counters["page_height"] = view.GetTotalSize().height();
}

// The drawing pass as the view repaints: the character widths are known from earlier passes.
void BM_DrawLongestEntry(benchmark::State& state) {
    auto view = Entry().MakeView();
    QImage image = PageImage(*view);
    const double floor = DrawFloor(*view, image);
    std::int64_t calls = 0;
    const double total = TimeEachIteration(state, [&] {
        const std::int64_t before = view->MeasureCalls();
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        view->DrawEntry(painter, image.rect());
        calls += view->MeasureCalls() - before;
        return true;
    });
    ReportAgainstFloor(state, total, floor);
    ReportMeasuring(state, *view, calls);
}

// The first drawing pass in new fonts (the size switches between 12 and 13 points before
// each pass): every distinct character is asked of Qt once.
void BM_DrawLongestEntry_NewFonts(benchmark::State& state) {
    auto view = Entry().MakeView();
    QImage image = PageImage(*view);
    const double floor = DrawFloor(*view, image);
    std::int64_t calls = 0;
    std::int64_t before = 0;
    const double total = TimeEachIteration(
        state,
        [&] {
            Entry().settings.m_nTextFontSize = Entry().settings.m_nTextFontSize == 12 ? 13 : 12;
            view->ApplySettings();
            before = view->MeasureCalls();
        },
        [&] {
            QPainter painter(&image);
            painter.fillRect(image.rect(), Qt::white);
            view->DrawEntry(painter, image.rect());
            calls += view->MeasureCalls() - before;
            return true;
        });
    Entry().settings.m_nTextFontSize = 12;
    ReportAgainstFloor(state, total, floor);
    ReportMeasuring(state, *view, calls);
}

// The CPU time of the calling thread (the view paints offscreen in it): other programs on a
// busy machine do not inflate it.
template <typename Operation>
double CpuSecondsOf(Operation&& operation) {
    const auto now = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const double start = now();
    operation();
    return now() - start;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    QCoreApplication::processEvents();  // the repaint it asked for
}

// A mouse move of a drag over the longest entry, scrolled to its end so that the walks go
// through the whole entry: the hit test, the incremental repaint of the cells that changed
// selection and the paint of them, in CPU time. The floor is a full repaint of the view.
void BM_DragMoveLongestEntry(benchmark::State& state) {
    auto view = Entry().MakeView();
    view->show();
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QWidget* viewport = view->viewport();
    const int height = viewport->height();
    const QPoint targets[] = {{300, height / 2}, {500, height - 40}};
    SendMouse(viewport, QEvent::MouseButtonPress, {100, 40});
    SendMouse(viewport, QEvent::MouseMove, targets[1]);

    std::vector<double> fulls;
    for (int i = 0; i < 21; ++i)
        fulls.push_back(CpuSecondsOf([&] { viewport->repaint(); }));
    std::sort(fulls.begin(), fulls.end());
    const double floor = fulls[fulls.size() / 2];

    double total = 0;
    std::int64_t cells = 0;
    int next = 0;
    for (auto _ : state) {
        const double seconds =
            CpuSecondsOf([&] { SendMouse(viewport, QEvent::MouseMove, targets[next]); });
        state.SetIterationTime(seconds);
        total += seconds;
        next = 1 - next;
        CSelectionRepaint changed(Entry().document.GetOldSelection(),
                                  Entry().document.GetSelection());
        view->WalkLayout(changed);
        cells += static_cast<std::int64_t>(changed.Changed().size());
    }
    SendMouse(viewport, QEvent::MouseButtonRelease, targets[next]);
    ReportAgainstFloor(state, total, floor);
    state.counters["cells_per_move"] =
        static_cast<double>(cells) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["entry_bytes"] = static_cast<double>(Entry().bytes);
}

}  // namespace

BENCHMARK(BM_DragMoveLongestEntry)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLongestEntry)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLongestEntry_NewFonts)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
