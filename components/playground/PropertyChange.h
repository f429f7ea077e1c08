#pragma once

#include "components/playground/FormEdit.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// A new value for one published setting of a control (Align, Constraints.MinHeight, Caption),
// written through the same setter the definition reader writes it with. Steps of one number in a
// row (a spin box's arrows) are one change. A setter may change other settings on the way (a
// font of its own ends taking the container's: ParentFont): undoing puts every setting of the
// control back as it was.
class PropertyChange : public FormEdit {
public:
    PropertyChange(TControl& control, QString setting, QVariant value);

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Apply() override;
    void Revert() override;

private:
    static constexpr int Id = 0x5072; // any number of its own among the stack's commands
    void Write(const QVariant& value) const;

    QPointer<TControl> m_control;
    QString m_setting;
    QVariant m_old;
    QVariant m_new;
    // Every other value setting of the control before the change, by name.
    std::vector<std::pair<QString, QVariant>> m_othersBefore;
};
