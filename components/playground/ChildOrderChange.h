#pragma once

#include "components/playground/FormEdit.h"

// A control moved to another place in its container's child order, which decides between
// siblings with equal edges and which of two overlapping siblings lies above.
class ChildOrderChange : public FormEdit {
public:
    ChildOrderChange(TControl& control, int childIndex);

protected:
    void Apply() override;
    void Revert() override;

private:
    void MoveTo(int childIndex) const;

    QPointer<TControl> m_control;
    int m_from{-1};
    int m_to{-1};
};
