#include "Widget.h"

void Widget::mousePressEvent(QMouseEvent*)
{
}
