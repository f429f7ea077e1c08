/*
 * Holds a control's text settings as Qt properties. The setters and Assign emit Changed only when
 * a value differs. ToQFont builds a new QFont from name, height and style; colour and charset play
 * no part in it.
 */
#pragma once

#include "components/core/Colors.h"

#include <QFont>
#include <QObject>
#include <QString>

// A control's font. Height is in pixels: negative for the character height without the internal
// leading, positive for the whole cell.
class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(TColors::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)

public:
    enum TFontCharset { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, HANGEUL_CHARSET = 129, SHIFTJIS_CHARSET = 128 };
    Q_ENUM(TFontCharset)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    // The styles are single bits, so bold with underline is 1 + 4 = 5.
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    explicit TFont(QObject* parent = nullptr) : QObject{parent} {}

    QString Name() const { return m_name; }
    void SetName(const QString& name);
    int Height() const { return m_height; }
    void SetHeight(int height);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset charset);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);

    // Emits Changed once, after all five values are copied, so no listener sees a half-copied
    // font.
    void Assign(const TFont& other);
    // The height's sign is dropped and 1 is the least: -11 and 11 both give 11 pixels, 0 gives 1.
    QFont ToQFont() const;

signals:
    void Changed();

private:
    // SetUpFonts registers substitutes under this exact name; change both together.
    QString m_name{QStringLiteral("MS Sans Serif")};
    int m_height{-11};
    TColor m_color{TColors::clWindowText};
    TFontCharset m_charset{DEFAULT_CHARSET};
    TFontStyles m_style;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
