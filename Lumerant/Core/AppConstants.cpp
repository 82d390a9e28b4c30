#include "AppConstants.h"

const QString ApplicationVersion = QStringLiteral("1.6.0");
const QString ApplicationBuild = QStringLiteral(".539");
const QString OrganizationName = QStringLiteral("Orvella");
const QString OrganizationDomain = QStringLiteral("orvella.example");
const QString ApplicationName = QStringLiteral("Lumerant");

const QStringList ReleaseChannels = {QStringLiteral("stable"), QStringLiteral("beta"), QStringLiteral("dev")};
const QStringList LanguageCodes = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"),
                                   QStringLiteral("ru"), QStringLiteral("zh_CN")};
const QStringList LanguageDisplayNames = {QStringLiteral("English"), QStringLiteral("Deutsch"),
                                          QStringLiteral("Français"), QStringLiteral("Русский"),
                                          QStringLiteral("中文（简体）")};
