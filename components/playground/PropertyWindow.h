#pragma once

#include "components/core/Navigation.h"

#include <QWidget>

class FormEditor;
class PropertyPanel;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TControl;

// The property window of one form: a tool window above it with the tree of its controls (name,
// class, Align), the settings of the chosen control, the buttons that add, delete and reorder
// controls, undo and redo, and a status line. Everything is reachable from the keyboard: Tab
// goes from the tree to the settings and on to the buttons; in the tree, Insert adds a control
// of the class chosen below, Delete deletes the chosen control and Ctrl+Up and Ctrl+Down move it
// in its container's order. The form's keys (Shift+F12, Ctrl+Z, Ctrl+Shift+Z) work here too: Qt
// gives a tool window the shortcuts of the window it belongs to.
class PropertyWindow : public QWidget {
    Q_OBJECT
public:
    PropertyWindow(FormEditor& editor, QWidget* formWindow);

    QTreeWidget& Tree() const { return *m_tree; }
    PropertyPanel& Panel() const { return *m_panel; }
    QComboBox& ClassChoice() const { return *m_classes; }
    QString Status() const;
    // Why the chosen control stands where it stands with the size it has, as shown.
    QString Reasons() const;
    // The status line shows the text as it is: names from a file are never markup.
    void ShowStatus(const QString& text);
    // The bar above everything that says the window's file changed on disk while the window holds
    // edits, with the choice of reading the file or keeping the edits.
    void ShowFileChanged(bool changed);
    bool IsFileChangeShown() const;
    void FocusTree();

    // The tree item of the control, if the tree shows it.
    QTreeWidgetItem* ItemOf(const TControl& control) const;
    static TControl* ControlOf(const QTreeWidgetItem& item);

signals:
    void VisibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Brings the tree and the settings in step with the model after an edit.
    void Edited();
    void ChosenChanged();
    void RefreshTree();
    void ShowChosenSettings();
    void ShowReasons();
    // The classes that the chosen control, or its container, can hold.
    void OfferClasses();
    void AddChosenClass();
    void DeleteChosen();
    void MoveChosen(Direction direction);

    FormEditor& m_editor;
    QTreeWidget* m_tree;
    PropertyPanel* m_panel;
    QComboBox* m_classes;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_earlier;
    QPushButton* m_later;
    QPlainTextEdit* m_reasons;
    QLabel* m_status;
    QWidget* m_fileBar;
};
