#pragma once

class QMetaProperty;

// The kinds of value a setting holds, told apart once, by the property's own type. The reader and
// the writer (SettingValue, FormReader), and the property window's editors (PropertyPanel) each
// keep one row per kind, keyed by this.
enum class SettingKind {
    // One identifier of an enumeration: "alTop".
    Enumeration,
    // A set of identifiers of a flag type: ["fsBold", "fsItalic"].
    Set,
    // True or False.
    Boolean,
    // A whole number.
    Integer,
    // A text.
    Text,
    // A list of texts: a memo's Lines, a status bar's Panels.
    List,
    // The name of another component of the form: ActivePage, ActiveControl.
    Reference,
    // The name of a handler of the form: OnClick.
    Handler,
    // A type a definition cannot hold.
    Unsupported,
};

SettingKind KindOf(const QMetaProperty& property);
