#pragma once

#include <QByteArrayList>
#include <QMetaMethod>
#include <QMetaObject>

#include <string>
#include <vector>

// One method as "<kind> <access> <return> <name>(<types>) [<names>]", the
// types as Qt normalises them (qint64 is "qlonglong"), "-" for no name.
inline std::string DescribeMethod(const QMetaMethod& method)
{
    const char* kind = method.methodType() == QMetaMethod::Signal ? "signal"
                       : method.methodType() == QMetaMethod::Slot ? "slot"
                                                                  : "method";
    const char* access = method.access() == QMetaMethod::Public      ? "public"
                         : method.access() == QMetaMethod::Protected ? "protected"
                                                                     : "private";
    QByteArrayList names;
    for (const QByteArray& name : method.parameterNames())
        names << (name.isEmpty() ? QByteArray("-") : name);
    return std::string(kind) + " " + access + " " + method.typeName() + " " + method.methodSignature().toStdString() +
           " [" + names.join(' ').toStdString() + "]";
}

// The methods a class declares itself, in declaration order.
inline std::vector<std::string> OwnMethods(const QMetaObject& meta)
{
    std::vector<std::string> methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods.push_back(DescribeMethod(meta.method(i)));
    return methods;
}
