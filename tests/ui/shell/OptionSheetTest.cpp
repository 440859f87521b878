// The options sheet on the real widgets: the checks when a page's data are taken, the colour
// lists with "其它..." and the colour dialog, Apply and Cancel, and what OK reaches (entry
// view, sound-alike precision, tray, registry), opened on either page from the main window.
#include "shell/ui/OptionSheet.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>
#include <QToolButton>

#include "shell/AppSettings.h"
#include "shell/ui/CommandIds.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/OptPage1.h"
#include "shell/ui/OptPage2.h"
#include "shell/ui/TextColorComboBox.h"
#include "ui/support/FrameHarness.h"
#include "ui/support/ModalDialog.h"
#include "ui/support/QtTestMain.h"

using namespace cmd;

namespace {

// Packs the channels with red in the low byte: Rgb(0, 0, 255) is 0xFF0000.
constexpr COLORREF Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// Chooses item `index` of a colour list as the user does.
void Choose(CTextColorComboBox* box, int index) {
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so it is
    // emitted here to run the box's handling.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace

class OptionSheetTest : public QObject {
    Q_OBJECT
  private slots:
    // Clears the messages recorded by the previous test or data row.
    void init() { m_messages.messages.clear(); }
    void recentTotalIsCheckedWhenThePageIsLeft_data();
    void recentTotalIsCheckedWhenThePageIsLeft();
    void numberBoxesTakeAnyInteger();
    void upDownStepsFromTheValueShown();
    void defaultColourListsSelectTheirColours();
    void otherColourChoosesFromTheColourDialog_data();
    void otherColourChoosesFromTheColourDialog();
    void applyThenCancelKeepsWhatWasApplied();
    void okFromTheTrayWithTheTrayTurnedOffShowsTheWindow();
    void helpShowsTheOptionsTopicBesideTheSheet();
    void theFontPageCanBeOpenedDirectly();

  private:
    // Records every message raised while a test runs; declared before the scope so it is built
    // first and outlives it.
    platform::RecordingMessageSink m_messages;
    // Routes messages to m_messages for the test object's lifetime.
    platform::ScopedMessageSink m_scope{m_messages};
};

void OptionSheetTest::recentTotalIsCheckedWhenThePageIsLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: taken
    // The box takes integers from 3 to 100 inclusive.
    const QString range = QStringLiteral("Please enter an integer between 3 and 100.");
    QTest::newRow("2") << "2" << range;
    QTest::newRow("101") << "101" << range;
    QTest::newRow("not a number") << "ten" << "Please enter an integer.";
    QTest::newRow("empty") << "" << "Please enter an integer.";
    QTest::newRow("3") << "3" << "";
    QTest::newRow("100") << "100" << "";
    // Spaces around a number are trimmed before checking.
    QTest::newRow("blanks around") << " 42 " << "";
}

void OptionSheetTest::recentTotalIsCheckedWhenThePageIsLeft() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    CAppSettings settings;
    COptionSheet sheet(settings);
    sheet.show();
    sheet.Page1()->RecentTotalBox()->setText(typed);

    // Leaving the page checks the box, then OK checks it again, so a bad value raises two
    // messages.
    sheet.SetActivePage(COptionSheet::kFontPage);
    sheet.OkButton()->click();

    if (message.isEmpty()) {
        QVERIFY(m_messages.messages.empty());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        CAppSettings stored;
        sheet.StoreValues(stored);
        // Accepted input is stored as the integer it holds after trimming.
        QCOMPARE(stored.m_nRecentTotal, typed.trimmed().toInt());
    } else {
        // Neither the page switch nor OK got past it.
        QCOMPARE(m_messages.Texts(), (std::vector<std::string>(2, message.toStdString())));
        // The sheet stays on the system page with focus on the box, and the page keeps its
        // previous value, 10.
        QCOMPARE(sheet.GetActivePage(), int(COptionSheet::kSystemPage));
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.focusWidget(), sheet.Page1()->RecentTotalBox());
        QCOMPARE(sheet.Page1()->m_nRecentTotal, 10);
    }
}

void OptionSheetTest::numberBoxesTakeAnyInteger() {
    CAppSettings settings;
    COptionSheet sheet(settings);
    sheet.SetActivePage(COptionSheet::kFontPage);
    sheet.show();
    COptPage2* page = sheet.Page2();
    // 13 is taken although the list does not hold it, as is a negative spacing.
    page->NumberBoxAt(COptPage2::TextSize)->setEditText(QStringLiteral("13"));  // not listed
    page->NumberBoxAt(COptPage2::CharSpace)->setEditText(QStringLiteral("-1"));
    page->TitleFontBox()->setEditText(QStringLiteral("楷体"));  // any name

    // 1.5 is no integer, so OK is refused.
    page->NumberBoxAt(COptPage2::TopBorder)->setEditText(QStringLiteral("1.5"));
    sheet.OkButton()->click();
    // Only the one bad box raises a message.
    QCOMPARE(m_messages.Texts(), std::vector<std::string>{"Please enter an integer."});
    QVERIFY(sheet.isVisible());
    // Focus may land on the combo box or on its line edit.
    QVERIFY(sheet.focusWidget() == page->NumberBoxAt(COptPage2::TopBorder) ||
            sheet.focusWidget() == page->NumberBoxAt(COptPage2::TopBorder)->lineEdit());

    page->NumberBoxAt(COptPage2::TopBorder)->setEditText(QStringLiteral("25"));
    sheet.OkButton()->click();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    CAppSettings stored;
    sheet.StoreValues(stored);
    QCOMPARE(stored.m_nTextFontSize, 13);
    QCOMPARE(stored.m_nCharSpace, -1);
    QCOMPARE(stored.m_nTopBorder, 25);
    QCOMPARE(stored.m_strTitleFontName, ui_test::Gbk("楷体"));
    // A field left untouched keeps the value loaded from the settings.
    QCOMPARE(stored.m_strTextFontName, settings.m_strTextFontName);  // untouched: as loaded
}

void OptionSheetTest::upDownStepsFromTheValueShown() {
    CAppSettings settings;
    COptionSheet sheet(settings);
    // A fresh sheet has nothing to apply.
    QVERIFY(!sheet.ApplyButton()->isEnabled());
    COptPage1* page = sheet.Page1();
    page->AutoRunBox()->click();  // not undone by a step

    // The up button steps from the shown 10 to 11 and enables Apply.
    page->UpButton()->click();
    QCOMPARE(page->RecentTotalBox()->text(), QStringLiteral("11"));
    QVERIFY(sheet.ApplyButton()->isEnabled());
    page->RecentTotalBox()->setText(QStringLiteral("99"));
    // From 99 two steps stop at 100, the upper limit; Down steps back to 99.
    page->UpButton()->click();
    page->UpButton()->click();
    QCOMPARE(page->RecentTotalBox()->text(), QStringLiteral("100"));
    QTest::keyClick(page->RecentTotalBox(), Qt::Key_Down);
    QCOMPARE(page->RecentTotalBox()->text(), QStringLiteral("99"));
    // The auto-run change made before the steps is still in place.
    QCOMPARE(page->AutoRunBox()->isChecked(), settings.m_nAutoRun == 0);
}

void OptionSheetTest::defaultColourListsSelectTheirColours() {
    CAppSettings settings;  // black text, blue titles
    COptionSheet sheet(settings);
    CTextColorComboBox* text = sheet.Page2()->TextColorBox();
    CTextColorComboBox* title = sheet.Page2()->TitleColorBox();
    // 27 colours plus the 其它... item at index 27.
    QCOMPARE(text->count(), 28);
    QCOMPARE(text->currentIndex(), 0);
    QCOMPARE(text->CurrentColor(), Rgb(0, 0, 0));
    QCOMPARE(text->ColorAt(26), Rgb(176, 176, 176));
    QVERIFY(text->IsOtherItem(27));
    QCOMPARE(text->itemText(27), QStringLiteral("其它..."));
    // Pure blue is not one of the 27: it stands first, selected.
    QCOMPARE(title->count(), 29);
    QCOMPARE(title->currentIndex(), 0);
    QCOMPARE(title->CurrentColor(), Rgb(0, 0, 255));
    QCOMPARE(title->ColorAt(1), Rgb(0, 0, 0));
    // A colour of the list chosen directly.
    Choose(text, 9);
    QCOMPARE(sheet.Page2()->m_crTextColor, Rgb(88, 0, 0));
}

void OptionSheetTest::otherColourChoosesFromTheColourDialog_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<uint>("member");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    // A colour already in the list is selected where it stands, at index 11, and the count stays
    // 28.
    QTest::newRow("a colour of the list") << true << QColor(88, 0, 176) << uint(Rgb(88, 0, 176))
                                          << 28 << 11;
    // A colour not in the list is inserted first, making 29 items.
    QTest::newRow("a new colour goes on top") << true << QColor(1, 2, 3) << uint(Rgb(1, 2, 3))
                                              << 29 << 0;
    // Cancelling keeps the colour the page had, Rgb(0, 88, 0), at index 3.
    QTest::newRow("cancelled") << false << QColor(1, 2, 3) << uint(Rgb(0, 88, 0)) << 28 << 3;
}

void OptionSheetTest::otherColourChoosesFromTheColourDialog() {
    QFETCH(bool, accept);
    QFETCH(QColor, chosen);
    QFETCH(uint, member);
    QFETCH(int, count);
    QFETCH(int, selected);
    CAppSettings settings;
    // The starting colour is one of the list's colours.
    settings.m_crTextColor = Rgb(0, 88, 0);
    COptionSheet sheet(settings);
    CTextColorComboBox* box = sheet.Page2()->TextColorBox();
    QColor initial;
    ui_test::WhenModalOpens<QColorDialog>(this, [&](QColorDialog& dialog) {
        initial = dialog.currentColor();
        dialog.setCurrentColor(chosen);
        accept ? dialog.accept() : dialog.reject();
    });

    // Chooses the last item, 其它..., which opens the colour dialog.
    Choose(box, box->count() - 1);

    // The dialog opens on red, not on the current colour.
    QCOMPARE(initial, QColor(255, 0, 0));
    QCOMPARE(sheet.Page2()->m_crTextColor, COLORREF{member});
    QCOMPARE(box->count(), count);
    QCOMPARE(box->currentIndex(), selected);
    QCOMPARE(box->CurrentColor(), COLORREF{member});
}

void OptionSheetTest::applyThenCancelKeepsWhatWasApplied() {
    ui_test::FrameHarness harness;
    // Bound to a registry key so saved settings can be reloaded by a second settings object.
    harness.settings.BindRegistryKey(platform::RegistryRoot::LocalMachine,
                                     std::string(CAppSettings::kOptionsKeyPath));
    CMainFrame& frame = harness.Start();
    bool applyWasOff = false;
    ui_test::WhenModalOpens<COptionSheet>(this, [&](COptionSheet& sheet) {
        // Apply is off until something changes.
        applyWasOff = !sheet.ApplyButton()->isEnabled();
        sheet.Page1()->SearchParamSlider()->setValue(100);
        sheet.SetActivePage(COptionSheet::kFontPage);
        sheet.Page2()->NumberBoxAt(COptPage2::TextSize)->setEditText(QStringLiteral("20"));
        QVERIFY(sheet.ApplyButton()->isEnabled());
        sheet.ApplyButton()->click();
        // Apply turns itself off after applying.
        QVERIFY(!sheet.ApplyButton()->isEnabled());
        // Applied at once, and saved.
        QCOMPARE(frame.GetLibrary().GetSoundAlikePrecision(), 9);
        QCOMPARE(frame.GetInfoView()->DisplaySettings().textFontSize, 20);
        // A change after Apply is dropped by Cancel.
        sheet.Page2()->NumberBoxAt(COptPage2::LineSpace)->setEditText(QStringLiteral("40"));
        sheet.reject();
    });

    // RunOptions reports false for a cancelled sheet.
    QVERIFY(!frame.RunOptions());

    QVERIFY(applyWasOff);
    QCOMPARE(harness.settings.m_nSearchParam, 100);
    QCOMPARE(harness.settings.m_nTextFontSize, 20);
    // The line spacing typed after Apply is dropped, so it keeps its value of 20.
    QCOMPARE(harness.settings.m_nLineSpace, 20);
    CAppSettings reloaded;
    reloaded.BindRegistryKey(platform::RegistryRoot::LocalMachine,
                             std::string(CAppSettings::kOptionsKeyPath));
    // The applied values were written to the registry, not only kept in memory.
    QVERIFY(reloaded.LoadFromRegistry());
    QCOMPARE(reloaded.m_nSearchParam, 100);
    QCOMPARE(reloaded.m_nTextFontSize, 20);
    QCOMPARE(frame.GetLibrary().GetSoundAlikePrecision(), 9);
    QVERIFY(m_messages.messages.empty() && harness.messages.messages.empty());
}

void OptionSheetTest::okFromTheTrayWithTheTrayTurnedOffShowsTheWindow() {
    // With a tray available the frame starts hidden to the tray.
    ui_test::FrameHarness harness(/*trayAvailable=*/true);
    harness.settings.BindRegistryKey(platform::RegistryRoot::LocalMachine,
                                     std::string(CAppSettings::kOptionsKeyPath));
    CMainFrame& frame = harness.Start();
    QVERIFY(frame.IsHiddenToTray());
    ui_test::WhenModalOpens<COptionSheet>(this, [](COptionSheet& sheet) {
        // The sheet opens on the system page, with minimizing turned on.
        QCOMPARE(sheet.GetActivePage(), int(COptionSheet::kSystemPage));
        QVERIFY(sheet.Page1()->MinimizeBox()->isChecked());
        sheet.Page1()->MinimizeBox()->click();
        sheet.SetActivePage(COptionSheet::kFontPage);
        sheet.Page2()->TitleFontBox()->setEditText(QStringLiteral("黑体"));
        sheet.OkButton()->click();
    });

    frame.Command(ID_TOOLS_OPTIONS)->trigger();  // the tray menu's 设置 and the menu's 选项

    // Turning the tray off with OK shows the window and removes the tray icon.
    QVERIFY(frame.isVisible());
    QVERIFY(!frame.IsTrayIconShown());
    QCOMPARE(harness.settings.m_nMinimize, 0);
    QCOMPARE(harness.settings.m_strTitleFontName, ui_test::Gbk("黑体"));
    CAppSettings reloaded;
    reloaded.BindRegistryKey(platform::RegistryRoot::LocalMachine,
                             std::string(CAppSettings::kOptionsKeyPath));
    QVERIFY(reloaded.LoadFromRegistry());
    // The change is saved in the registry as well.
    QCOMPARE(reloaded.m_nMinimize, 0);
}

void OptionSheetTest::helpShowsTheOptionsTopicBesideTheSheet() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // No help window exists before help is asked for.
    QVERIFY(frame.GetHelpWindow() == nullptr);
    ui_test::WhenModalOpens<COptionSheet>(this, [&frame](COptionSheet& sheet) {
        QCOMPARE(sheet.windowModality(), Qt::WindowModal);  // the help window stays usable
        sheet.HelpButton()->click();
        CHelpWindow* help = frame.GetHelpWindow();
        QVERIFY(help != nullptr && help->isVisible());
        // The help window is a top-level window with no parent.
        QVERIFY(help->parentWidget() == nullptr);
        QCOMPARE(help->Browser()->documentTitle(), QStringLiteral("选项"));
        sheet.reject();
    });
    frame.RunOptions();

    // The help command shows the contents in the same window.
    frame.Command(ID_HELP_CONTENTS)->trigger();
    // The same help window now shows the contents page.
    QCOMPARE(frame.GetHelpWindow()->Browser()->documentTitle(), QStringLiteral("墨澜通 使用帮助"));
}

void OptionSheetTest::theFontPageCanBeOpenedDirectly() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    int page = -1;
    ui_test::WhenModalOpens<COptionSheet>(this, [&page](COptionSheet& sheet) {
        page = sheet.GetActivePage();
        sheet.reject();
    });
    // Rejected, so RunOptions reports false; the sheet opened on the font page.
    QVERIFY(!frame.RunOptions(COptionSheet::kFontPage));
    QCOMPARE(page, int(COptionSheet::kFontPage));
}

// Builds the test executable's main for this class.
QUILLMERE_QTEST_MAIN(OptionSheetTest)
#include "OptionSheetTest.moc"
