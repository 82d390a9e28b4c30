// Costs of the main program's hot paths: the cached settings reads of the
// idle check (every second), reading the catalogue at start, and one log line
// (opened and closed for every line).

#include "ApplicationLog.h"
#include "PlistReader.h"
#include "Settings.h"
#include "TestPaths.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <cstdlib>
#include <memory>

namespace
{
// One application with the program's identity, its settings and working
// folder in temporary folders.
void LumerantCoreEnsureApplication()
{
    static std::unique_ptr<QCoreApplication> application;
    if (application)
        return;
    setenv("XDG_CONFIG_HOME", TestPaths::MakeTempDir("bench-config").c_str(), 1);
    static int argc = 1;
    static char name[] = "Benchmarks";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setOrganizationName("Orvella");
    QCoreApplication::setApplicationName("Lumerant");
    QDir::setCurrent(QString::fromStdString(TestPaths::MakeTempDir("bench-work")));
}

void BM_SettingsCachedRead(benchmark::State& state)
{
    LumerantCoreEnsureApplication();
    Settings* settings = Settings::Instance();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(settings->GetOperationMode());
        benchmark::DoNotOptimize(settings->GetScreenSaverModeIdleTime());
    }
}
BENCHMARK(BM_SettingsCachedRead);

void BM_SettingsProviderReadOfCachedKey(benchmark::State& state)
{
    LumerantCoreEnsureApplication();
    SettingsProvider* provider = Settings::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(provider->GetInt("SoundsVolumeInWallpaperMode", 0));
}
BENCHMARK(BM_SettingsProviderReadOfCachedKey);

void BM_ReadAuthoredCatalogue(benchmark::State& state)
{
    QFile file(QString::fromStdString(TestPaths::SourceDir()) + "/resources/Catalogue/Wallpapers.plist");
    if (!file.open(QIODevice::ReadOnly))
    {
        state.SkipWithError("the catalogue is missing");
        return;
    }
    const QByteArray document = file.readAll();
    for (auto _ : state)
    {
        QXmlStreamReader xml(document);
        PlistReader reader;
        benchmark::DoNotOptimize(reader.Read(xml));
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_ReadAuthoredCatalogue);

void BM_LogLine(benchmark::State& state)
{
    LumerantCoreEnsureApplication();
    InitLogging();
    for (auto _ : state)
        qDebug() << "StartScreensaver:" << "Starting" << QStringLiteral("Tarnwick");
    qInstallMessageHandler(nullptr);
}
BENCHMARK(BM_LogLine);
}
