// Entry point of the GUI test programs: one QApplication on the offscreen platform for all tests.
#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR")});
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
