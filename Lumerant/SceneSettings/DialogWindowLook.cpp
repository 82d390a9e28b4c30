#include "DialogWindowLook.h"

namespace
{
std::function<void(QDialog*)>& Look()
{
    static std::function<void(QDialog*)> look;
    return look;
}
}

void SetDialogWindowLook(std::function<void(QDialog*)> look)
{
    Look() = std::move(look);
}

void ApplyDialogWindowLook(QDialog* dialog)
{
    if (Look() && dialog)
        Look()(dialog);
}
