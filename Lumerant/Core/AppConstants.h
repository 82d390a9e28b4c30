#pragma once

#include <QString>
#include <QStringList>

// The program's identity as given to Qt (settings location, log banner).
extern const QString ApplicationVersion;
extern const QString ApplicationBuild;
extern const QString OrganizationName;
extern const QString OrganizationDomain;
extern const QString ApplicationName;

// Choice lists of the preferences; a language's display name stands at the
// position of its code.
extern const QStringList ReleaseChannels;
extern const QStringList LanguageCodes;
extern const QStringList LanguageDisplayNames;
