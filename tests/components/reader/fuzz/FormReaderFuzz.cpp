// libFuzzer target: every input is read as the definition of a throwaway form, the way the
// program reads its own, on the offscreen platform. A definition is either rejected with an
// EReadError that names the form, or accepted, scaled to another screen, shown, arranged,
// painted and hidden. Anything else (a crash, another exception, a
// sanitizer report, a leak, an input taking over a second) is a fault of ours.
#include "components/controls/Button.h"
#include "components/controls/Label.h"
#include "components/controls/Memo.h"
#include "components/controls/PageControl.h"
#include "components/controls/Panel.h"
#include "components/controls/Splitter.h"
#include "components/controls/StatusBar.h"
#include "components/controls/StringGrid.h"
#include "components/controls/TabSheet.h"
#include "components/core/Application.h"
#include "components/core/Exception.h"
#include "components/core/FontSetup.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/core/Screen.h"
#include "components/reader/FormReader.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Declares every member and handler that the program's three forms have, so that the stored
// definitions (with their root class renamed) read in full and mutations of them reach the
// member and handler binding.
class TFuzzForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TButton* Button2 MEMBER Button2)
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(TStringGrid* StringGrid1 MEMBER StringGrid1)
    Q_PROPERTY(TSplitter* Splitter1 MEMBER Splitter1)
    Q_PROPERTY(TPageControl* PageControl1 MEMBER PageControl1)
    Q_PROPERTY(TTabSheet* TabSheet1 MEMBER TabSheet1)
    Q_PROPERTY(TTabSheet* TabSheet2 MEMBER TabSheet2)
    Q_PROPERTY(TStringGrid* StringGrid2 MEMBER StringGrid2)
    Q_PROPERTY(TMemo* Memo1 MEMBER Memo1)
    Q_PROPERTY(TStatusBar* StatusBar1 MEMBER StatusBar1)

public:
    explicit TFuzzForm(TComponent* owner) : TForm{owner} {}

    TLabel* Label1{nullptr};
    TLabel* Label2{nullptr};
    TLabel* Label3{nullptr};
    TButton* Button1{nullptr};
    TButton* Button2{nullptr};
    TPanel* Panel1{nullptr};
    TStringGrid* StringGrid1{nullptr};
    TSplitter* Splitter1{nullptr};
    TPageControl* PageControl1{nullptr};
    TTabSheet* TabSheet1{nullptr};
    TTabSheet* TabSheet2{nullptr};
    TStringGrid* StringGrid2{nullptr};
    TMemo* Memo1{nullptr};
    TStatusBar* StatusBar1{nullptr};

    Q_INVOKABLE void Button1Click(TObject* /*Sender*/) {}
    Q_INVOKABLE void Button2Click(TObject* /*Sender*/) {}
};

namespace {

[[noreturn]] void Fault(const char* what, const QString& detail)
{
    std::fprintf(stderr, "FormReaderFuzz: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Qt gets arguments of its own: it would otherwise take flags out of libFuzzer's.
    static int qtArgc = 1;
    static char qtName[] = "FormReaderFuzz";
    static char* qtArgv[] = {qtName, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process with exit(), after which Qt's own statics
    // would be taken down under a live application.
    static QApplication* application = new QApplication(qtArgc, qtArgv);
    application->setQuitOnLastWindowClosed(false);
    SetUpFonts();
    Screen = new TScreen;
    Application = new TApplication(QStringLiteral("/fuzz/FormReaderFuzz"));
    // An exception that escapes a guarded handler while the form is shown is a fault too: an
    // accepted definition must give a form that works.
    SetExceptionHandler([](const Exception& exception) { Fault("exception while the form was shown", exception.Message()); });

    // The first window of a process loads fonts and platform plugins, which takes longer than the
    // time an input is allowed; that happens here, before the first input.
    TForm warmUp(nullptr);
    FormReader::ReadFrom(warmUp, R"({"class": "TForm", "name": "WarmUp", "children": [
        {"class": "TLabel", "name": "Label1", "settings": [["Caption", "로그 통계 0"]]}]})");
    warmUp.Show();
    QCoreApplication::processEvents();
    warmUp.Hide();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray definition = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto form = std::make_unique<TFuzzForm>(nullptr);
    try {
        FormReader::ReadFrom(*form, definition);
        // A screen of another resolution and text height.
        FormReader::ScaleToScreen(*form, 120, 16);
    } catch (const EReadError& error) {
        if (!error.Message().startsWith(QStringLiteral("Error reading TFuzzForm")))
            Fault("a rejection that does not name the form", error.Message());
        if (form->Loading())
            Fault("a rejected form still loading", error.Message());
        return 0;
    }

    // Accepted: the window itself.
    form->Show();
    QCoreApplication::processEvents();
    form->Hide();
    QCoreApplication::processEvents();
    return 0;
}

#include "FormReaderFuzz.moc"
