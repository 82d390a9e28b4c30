#pragma once
// The Qt classes most application sources use; a source includes anything else it needs itself.
#include "StdPch.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>
