// Making the entry view's fonts and finding a CJK face for a missing one.
#include "entry/ui/EntryFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "platform/Gbk.h"

namespace {

constexpr std::int32_t kMaxPoints = 1000;

bool IsInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Hei (黑), YaHei and the sans faces take a sans CJK face; every other face (宋体, SimSun,
// 仿宋, 楷体, a Latin face) takes the serif one, the look of the default 宋体.
bool IsSansFace(const QString& face) {
    static const QStringList marks = {QStringLiteral("黑"), QStringLiteral("Hei"),
                                      QStringLiteral("Sans"), QStringLiteral("Gothic")};
    return std::any_of(marks.begin(), marks.end(),
                       [&](const QString& m) { return face.contains(m, Qt::CaseInsensitive); });
}

QString FirstInstalled(const QStringList& candidates) {
    const auto it = std::find_if(candidates.begin(), candidates.end(), IsInstalled);
    return it == candidates.end() ? QString() : *it;
}

}  // namespace

int EntryFontPixelSize(std::int32_t points) {
    const std::int32_t clamped = std::clamp<std::int32_t>(points, 1, kMaxPoints);
    return std::max(1, static_cast<int>(std::lround(clamped * 96.0 / 72.0)));
}

QString ResolveEntryFontFamily(const QString& face) {
    if (!face.isEmpty() && IsInstalled(face))
        return face;

    static const QStringList serif = {QStringLiteral("Noto Serif CJK SC"),
                                      QStringLiteral("Source Han Serif SC"),
                                      QStringLiteral("AR PL UMing CN")};
    static const QStringList sans = {QStringLiteral("Noto Sans CJK SC"),
                                     QStringLiteral("Source Han Sans SC"),
                                     QStringLiteral("WenQuanYi Micro Hei")};
    QString chosen = FirstInstalled(IsSansFace(face) ? sans + serif : serif + sans);
    if (chosen.isEmpty()) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!chinese.isEmpty())
            chosen = chinese.front();
    }
    return chosen.isEmpty() ? face : chosen;
}

QFont MakeEntryFont(const std::string& gbkFaceName, std::int32_t points) {
    const QString face = QString::fromStdString(gbk::ToUtf8(gbkFaceName)).trimmed();
    QFont font(ResolveEntryFontFamily(face));
    font.setPixelSize(EntryFontPixelSize(points));
    return font;
}
