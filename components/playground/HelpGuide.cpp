#include "components/playground/HelpGuide.h"

#include "components/core/Control.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/inspector/InspectorScene.h"
#include "layout/LayoutNode.h"

#include <QFile>
#include <QMetaEnum>
#include <QShortcut>
#include <QTextBrowser>

#include <vector>

namespace {

QString ColourKey()
{
    const QMetaEnum names = QMetaEnum::fromType<TControl::TAlign>();
    QString rows;
    // In the order the groups are placed, then the controls that no group places; the same
    // colours as the inspector's key.
    std::vector<layout::Align> aligns(layout::PlacementOrder.begin(), layout::PlacementOrder.end());
    aligns.push_back(layout::Align::None);
    for (const layout::Align align : aligns) {
        rows += QStringLiteral("<tr><td bgcolor=\"%1\">&nbsp;&nbsp;&nbsp;&nbsp;</td><td><code>%2</code></td></tr>")
                    .arg(InspectorScene::AlignColour(align).name(),
                         QString::fromLatin1(names.valueToKey(TControl::ToTAlign(align))));
    }
    return QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows);
}

} // namespace

HelpGuide& HelpGuide::Attach(TForm& form)
{
    if (HelpGuide* existing = Of(form))
        return *existing;
    return *new HelpGuide(form);
}

HelpGuide* HelpGuide::Of(const TForm& form)
{
    return form.findChild<HelpGuide*>(QString(), Qt::FindDirectChildrenOnly);
}

HelpGuide::HelpGuide(TForm& form) : QObject{&form}, m_form{form}
{
    if (form.HandleAllocated())
        WindowCreated();
    else
        connect(&form, &TForm::WindowCreated, this, &HelpGuide::WindowCreated);
}

void HelpGuide::WindowCreated()
{
    if (m_key || !m_form.Handle())
        return;
    m_key = new QShortcut(QKeySequence(Qt::Key_F1), m_form.Handle(), nullptr, nullptr, Qt::WindowShortcut);
    m_key->setAutoRepeat(false);
    connect(m_key, &QShortcut::activated, this, [this] { Guarded([this] { Open(); }); });
}

QString HelpGuide::Text()
{
    QFile page(QStringLiteral(":/help/guide.html"));
    if (!page.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(page.fileName()));
    QString text = QString::fromUtf8(page.readAll());
    text.replace(QStringLiteral("<!-- colour key -->"), ColourKey());
    return text;
}

void HelpGuide::Close()
{
    if (!m_window || !m_window->isVisible())
        return;
    // The learner goes on in the window the guide was opened from, not wherever the window
    // manager would put the focus: that window is activated before the guide goes.
    if (m_window->isActiveWindow() && m_form.IsShown())
        m_form.Handle()->activateWindow();
    m_window->close();
}

void HelpGuide::Open()
{
    if (!m_window) {
        // A window of its own that goes with the form's window; the form's own class names the
        // part of the guide about it, and a learner's plain form the part about their own files.
        m_window = new QTextBrowser(m_form.Handle());
        m_window->setWindowFlag(Qt::Window);
        m_window->setWindowTitle(QStringLiteral("aligndemo 도움말"));
        m_window->setAccessibleName(QStringLiteral("도움말"));
        m_window->setOpenLinks(false);
        m_window->setHtml(Text());
        m_window->resize(560, 640);
        m_window->scrollToAnchor(QString::fromLatin1(m_form.metaObject()->className()));
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), m_window, nullptr, nullptr, Qt::WindowShortcut);
        connect(close, &QShortcut::activated, this, [this] { Guarded([this] { Close(); }); });
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
