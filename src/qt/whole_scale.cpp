#include "qt/whole_scale.h"

#include <QGuiApplication>
#include <QStringList>
#include <cmath>

namespace quorvel::qt {

namespace {

// Qt's own settings that would let a fractional factor through.
constexpr const char* kScaleFactor = "QT_SCALE_FACTOR";
constexpr const char* kScreenFactors = "QT_SCREEN_SCALE_FACTORS";
constexpr const char* kRoundingPolicy = "QT_SCALE_FACTOR_ROUNDING_POLICY";

void RoundVariable(const char* name, QString (*round)(const QString&)) {
  if (!qEnvironmentVariableIsSet(name)) return;
  qputenv(name, round(qEnvironmentVariable(name)).toUtf8());
}

}  // namespace

QString WholeFactor(const QString& factor) {
  bool number = false;
  const double value = factor.trimmed().toDouble(&number);
  if (!number || !std::isfinite(value)) return factor;
  return QString::number(std::max(1.0, std::floor(value + 0.5)));
}

QString WholeScreenFactors(const QString& factors) {
  QStringList entries = factors.split(QLatin1Char(';'));
  for (QString& entry : entries) {
    const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
    entry = entry.left(equals + 1) + WholeFactor(entry.mid(equals + 1));
  }
  return entries.join(QLatin1Char(';'));
}

void UseWholeScale(std::optional<int> scale) {
  if (scale) {
    // The desktop's factor and font resolution no longer count: the window and
    // its text are drawn as at 100 %, enlarged `scale` times.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv(kScaleFactor, QByteArray::number(*scale));
    qputenv("QT_FONT_DPI", "96");
    qunsetenv(kScreenFactors);
    return;
  }
  // The desktop's factor is rounded by the policy; the user's own factors are
  // rounded here, so that their product with it stays whole.
  qunsetenv(kRoundingPolicy);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  RoundVariable(kScaleFactor, WholeFactor);
  RoundVariable(kScreenFactors, WholeScreenFactors);
}

}  // namespace quorvel::qt
