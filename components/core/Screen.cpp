/*
 * Keeps the list of forms and the active form and control, and finds the monitor for given bounds.
 * Qt's focus signal drives FocusChanged, which stores the focused control here and in its form, so
 * SetActiveForm can take it up again later. The QApplication must exist before the screen object,
 * whose constructor connects to it.
 */
#include "components/core/Screen.h"

#include "components/core/Form.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <climits>

TScreen* Screen = nullptr;

TScreen::TScreen()
{
    connect(qApp, &QApplication::focusChanged, this, &TScreen::FocusChanged);
}

TScreen::~TScreen() = default;

void TScreen::AddForm(TForm* form)
{
    m_forms.push_back(form);
}

void TScreen::RemoveForm(TForm* form)
{
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), form), m_forms.end());
}

void TScreen::SetActiveForm(TForm* form)
{
    m_activeForm = form;
    // With a null form the active control stays as it was.
    if (form)
        m_activeControl = form->ActiveControl();
}

void TScreen::SetActiveControl(TWinControl* control)
{
    m_activeControl = control;
}

int TScreen::PixelsPerInch() const
{
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? qRound(primary->logicalDotsPerInch()) : 96;
}

QScreen* TScreen::MonitorOf(const QRect& bounds) const
{
    QScreen* best = nullptr;
    long long bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->geometry().intersected(bounds);
        const long long area = static_cast<long long>(overlap.width()) * overlap.height();
        // Strictly greater, so of two monitors sharing the bounds equally the first listed wins.
        if (!overlap.isEmpty() && area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best)
        return best;
    // No overlap: the monitor whose edge is closest.
    long long bestDistance = LLONG_MAX;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        // Zero where the spans overlap on this axis, else the gap: for a monitor spanning 0 to
        // 1919, bounds starting at 2000 give 81.
        const long long dx = std::max({0, g.left() - bounds.right(), bounds.left() - g.right()});
        const long long dy = std::max({0, g.top() - bounds.bottom(), bounds.top() - g.bottom()});
        const long long distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = screen;
            bestDistance = distance;
        }
    }
    return best;
}

void TScreen::FocusChanged(QWidget*, QWidget* now)
{
    // The focused control becomes its form's active control, remembered across activations.
    TControl* control = TControl::FromWidget(now);
    // A control without a window of its own cannot hold the focus, so its nearest windowed parent
    // counts.
    while (control && !control->IsWindowed())
        control = control->Parent();
    auto* windowed = qobject_cast<TWinControl*>(control);
    // Focus on the form itself, or outside our controls, leaves the remembered control untouched.
    if (!windowed || qobject_cast<TForm*>(windowed))
        return;
    if (TForm* form = windowed->ParentForm())
        form->SetActiveControl(windowed);
    m_activeControl = windowed;
}
