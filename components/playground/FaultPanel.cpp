/*
 * Lays a panel with a message and a numbered excerpt over the top edge of its parent window. The
 * message, text and place handed to ShowFault are kept, because the excerpt depends on the
 * window's width: Fit cuts it anew when a fault is shown and at each resize that the event filter
 * sees while the panel is visible.
 */
#include "components/playground/FaultPanel.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

// The window must not be null: the panel is its child and filters its events to learn of resizes.
FaultPanel::FaultPanel(QWidget* window)
    : QFrame{window}
    , m_message{new QLabel(this)}
    , m_lines{new QLabel(this)}
{
    for (QLabel* label : {m_message, m_lines}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_message->setWordWrap(true);
    m_lines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(m_message);
    layout->addWidget(m_lines);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xfd, 0xec, 0xea));
    colours.setColor(QPalette::WindowText, QColor(0x8a, 0x16, 0x0c));
    setPalette(colours);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("정의 오류"));
    window->installEventFilter(this);
    hide();
}

void FaultPanel::ShowFault(const QString& message, const QByteArray& text, std::optional<TextPosition> place)
{
    m_message->setText(message);
    m_text = text;
    m_place = place;
    Fit();
    raise();
    show();
}

QString FaultPanel::Message() const
{
    return m_message->text();
}

QString FaultPanel::Lines() const
{
    return m_lines->text();
}

QString FaultPanel::Excerpt(const QByteArray& text, TextPosition place, int columns)
{
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (place.line < 1 || place.line > lines.size())
        return QString();
    // A very narrow window can give a count of zero or less; ten columns still leave some text
    // around the caret.
    columns = std::max(columns, 10);
    const int numberWidth = static_cast<int>(QString::number(place.line).size());
    // A long line is cut to the columns around the place; the line before is cut alike.
    const int column = std::max(place.column, 1);
    const int first = std::max(0, column - 1 - columns / 2);
    const auto shown = [first, columns](QString line) {
        // One space per tab keeps the caret aligned, as PositionOf counts a tab as one column.
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        line.remove(QLatin1Char('\r'));
        QString part = line.mid(first, columns);
        if (first > 0)
            part.prepend(QStringLiteral("…"));
        if (line.size() > first + columns)
            part.append(QStringLiteral("…"));
        return part;
    };
    QString excerpt;
    // The file's text goes in with the last arg, so that a "%1" within it is not taken for a
    // placeholder.
    for (int number = std::max(1, place.line - 1); number <= place.line; ++number)
        excerpt += QStringLiteral("%1 | %2\n").arg(number, numberWidth).arg(shown(lines[number - 1]));
    // The leading ellipsis shifts the text by one. With column 60 and 40 columns, first is 39 and
    // the caret stands after 59 - 39 + 1 = 21 spaces.
    const int caret = column - 1 - first + (first > 0 ? 1 : 0);
    excerpt += QString(numberWidth, QLatin1Char(' ')) + QStringLiteral(" | ") + QString(caret, QLatin1Char(' ')) + QLatin1Char('^');
    return excerpt;
}

bool FaultPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        Fit();
    // The window still has to handle its own resize.
    return false;
}

void FaultPanel::Fit()
{
    QWidget* window = parentWidget();
    if (!window)
        return;
    // As many columns of the file as the window's width shows, beside the line numbers.
    const int characterWidth = std::max(1, QFontMetrics(m_lines->font()).horizontalAdvance(QLatin1Char('0')));
    // The 12 pixels are the layout's left and right margins. At 800 pixels and 8 per character, 98
    // fit and 90 are left for the text.
    const int columns = (window->width() - 12) / characterWidth - 8;
    m_lines->setText(m_place ? Excerpt(m_text, *m_place, columns) : QString());
    m_lines->setVisible(m_place.has_value());
    const int width = window->width();
    // heightForWidth is -1 where the layout's height does not depend on its width; the size hint
    // serves then.
    setGeometry(0, 0, width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
}
