// Benchmark of the entry view's drawing pass: the longest entry of the generated library of
// 30,000 idioms drawn whole into an image, with the text measurements each pass asks of Qt
// beside the number the layout walk makes, and Qt drawing the same text as one wrapped
// paragraph as the floor.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>

#include "GeneratedLibrary.h"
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

}  // namespace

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
