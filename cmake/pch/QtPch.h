#pragma once
#include "StdPch.h"
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
