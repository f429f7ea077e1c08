#pragma once

#include "components/Form.h"

class TForm3 : public TForm {
    Q_OBJECT

public:
    explicit TForm3(TComponent* owner);
};

extern TForm3* Form3;
