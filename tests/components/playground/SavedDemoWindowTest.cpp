// A demonstration window saved by a learner opens as a file of their own.
#include "components/controls/PageControl.h"
#include "components/playground/OpenedDefinition.h"
#include "components/reader/FormWriter.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The program as started, with both demonstration windows built and hidden.
class DemoWindows : public ProgramFixture {
protected:
    static void ShowAndWait(TForm* form) { ASSERT_TRUE(ShowAndActivate(*form)); }
};

// A learner saves a demonstration window, resized and with another page, to open it as a file
// of their own: the file names the plain form, and the window it opens has the same controls in
// the same places.
class SavedDemoWindow : public DemoWindows, public testing::WithParamInterface<const char*> {};

TEST_P(SavedDemoWindow, OpensAsALearnersOwnFileWithTheSameControls)
{
    TForm* demo = std::string_view(GetParam()) == "Form2" ? static_cast<TForm*>(Form2) : static_cast<TForm*>(Form3);
    ShowAndWait(demo);
    demo->SetBounds({demo->Left(), demo->Top(), 760, 520});
    auto* pages = qobject_cast<TPageControl*>(demo->FindComponent(QStringLiteral("PageControl1")));
    ASSERT_NE(pages, nullptr);
    pages->SetActivePage(pages->Pages(0));

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("mine.json"));
    FormWriter::Save(*demo, path, FormWriter::RootClass::PlainForm);
    OpenedDefinition opened(path);
    TForm* own = opened.Form();
    EXPECT_STREQ(own->metaObject()->className(), "TForm");
    ShowAndWait(own);

    EXPECT_EQ(own->Width(), demo->Width());
    EXPECT_EQ(own->Height(), demo->Height());
    ASSERT_EQ(own->Components().size(), demo->Components().size());
    for (std::size_t i = 0; i < demo->Components().size(); ++i) {
        const auto* want = static_cast<const TControl*>(demo->Components()[i]);
        const auto* got = qobject_cast<const TControl*>(own->Components()[i]);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->Name(), want->Name());
        EXPECT_STREQ(got->metaObject()->className(), want->metaObject()->className()) << want->Name().toStdString();
        EXPECT_EQ(got->Parent()->Name(), want->Parent()->Name()) << want->Name().toStdString();
        EXPECT_EQ(got->Bounds(), want->Bounds()) << want->Name().toStdString();
        EXPECT_EQ(got->AlignValue(), want->AlignValue()) << want->Name().toStdString();
        EXPECT_EQ(got->Visible(), want->Visible()) << want->Name().toStdString();
    }
    const auto* ownPages = qobject_cast<TPageControl*>(own->FindComponent(QStringLiteral("PageControl1")));
    ASSERT_NE(ownPages, nullptr);
    EXPECT_EQ(ownPages->ActivePage()->Name(), QStringLiteral("TabSheet1"));
}

INSTANTIATE_TEST_SUITE_P(DemoWindows, SavedDemoWindow, testing::Values("Form2", "Form3"),
                         [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

} // namespace
