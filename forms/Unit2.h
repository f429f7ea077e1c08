#pragma once

#include "components/Form.h"

class TForm2 : public TForm {
    Q_OBJECT

public:
    explicit TForm2(TComponent* owner);
};

extern TForm2* Form2;
