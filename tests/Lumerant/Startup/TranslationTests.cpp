// The compiled-in translations of the five interface languages.

#include "LMApplication.h"
#include "Settings.h"
#include "StartupWiring.h"

#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

namespace
{
QString Notice()
{
    return QCoreApplication::translate("LMApplication", "A new version of Lumerant is available. Click here to install it.");
}
}

TEST(InstallTranslations, EachLanguageBringsOurTextsAndQtsOwn)
{
    LumerantTestApp app("translations");
    LMApplication application;
    const struct
    {
        QString code;
        QString notice;
        QString qtCancel;
    } cases[] = {
        {"de", "Eine neue Version von Lumerant ist verfügbar. Klicken Sie hier, um sie zu installieren.", "Abbrechen"},
        {"fr", "Une nouvelle version de Lumerant est disponible. Cliquez ici pour l'installer.", "Annuler"},
        {"ru", "Доступна новая версия Lumerant. Нажмите здесь, чтобы установить её.", "Отмена"},
        {"zh_CN", "Lumerant 有新版本可用。单击此处进行安装。", "取消"},
        {"en", "A new version of Lumerant is available. Click here to install it.", "Cancel"},
    };
    for (const auto& test : cases)
    {
        Settings::Instance()->SetLanguageSelection(test.code);
        application.InstallTranslations(test.code);
        EXPECT_EQ(Notice(), test.notice) << test.code.toStdString();
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), test.qtCancel) << test.code.toStdString();
        EXPECT_EQ(QLocale().name(), QLocale(test.code).name());
    }
    // A language without translations changes nothing.
    application.InstallTranslations("de");
    application.InstallTranslations("es");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QLocale().name(), "de_DE");
    application.InstallTranslations("en");
    QLocale::setDefault(QLocale::c());
}

TEST(LoadStyleSheet, MakesTheCompiledInStyleSheetTheApplications)
{
    LumerantTestApp app("style-sheet");
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    LoadStyleSheet();
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    qApp->setStyleSheet(QString());
}
