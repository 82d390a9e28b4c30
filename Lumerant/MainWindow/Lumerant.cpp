#include "Lumerant.h"

#include "ui_Lumerant.h"

Lumerant::Lumerant(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::LumerantClass>())
{
    ui->setupUi(this);
}

Lumerant::~Lumerant() = default;
