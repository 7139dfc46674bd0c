#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Two screens: one at 96 dots per inch, and one at twice that, where the
  // window is drawn at two device pixels a layout pixel as on a 200 % desktop.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUORVEL_SCREENS);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
