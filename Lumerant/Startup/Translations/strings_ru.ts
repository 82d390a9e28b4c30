<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AdvancedSettingsDialog</name>
    <message>
        <source>Advanced Settings</source>
        <translation>Дополнительные настройки</translation>
    </message>
    <message>
        <source>Release channel:</source>
        <translation>Канал обновлений:</translation>
    </message>
    <message>
        <source>Logging level:</source>
        <translation>Уровень журнала:</translation>
    </message>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>info</source>
        <translation>информация</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>отладка</translation>
    </message>
    <message>
        <source>Clear log on startup</source>
        <translation>Очищать журнал при запуске</translation>
    </message>
    <message>
        <source>Enable analytics</source>
        <translation>Включить сбор статистики</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>Показывать FPS</translation>
    </message>
    <message>
        <source>Open Inapps Folder</source>
        <translation>Открыть папку Inapps</translation>
    </message>
    <message>
        <source>Open App Folder</source>
        <translation>Открыть папку программы</translation>
    </message>
    <message>
        <source>Send Diagnostic Data</source>
        <translation>Отправить диагностические данные</translation>
    </message>
</context>
<context>
    <name>AstrolindSettings</name>
    <message>
        <source>Astrolind</source>
        <translation>Astrolind</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Качество графики:</translation>
    </message>
    <message>
        <source>High-resolution textures</source>
        <translation>Текстуры высокого разрешения</translation>
    </message>
    <message>
        <source>Star brightness:</source>
        <translation>Яркость звёзд:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Масштаб:</translation>
    </message>
    <message>
        <source>Rotation speed:</source>
        <translation>Скорость вращения:</translation>
    </message>
    <message>
        <source>Font scale:</source>
        <translation>Размер шрифта:</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>Параметры отображения:</translation>
    </message>
    <message>
        <source>Map symbols</source>
        <translation>Обозначения карты</translation>
    </message>
    <message>
        <source>Star names</source>
        <translation>Названия звёзд</translation>
    </message>
    <message>
        <source>Celestial grid</source>
        <translation>Небесная сетка</translation>
    </message>
    <message>
        <source>Planets</source>
        <translation>Планеты</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Названия</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Constellations</source>
        <translation>Созвездия</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>Boundaries</source>
        <translation>Границы</translation>
    </message>
    <message>
        <source>Figures</source>
        <translation>Фигуры</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>Традиционные</translation>
    </message>
    <message>
        <source>Lens flares</source>
        <translation>Блики объектива</translation>
    </message>
    <message>
        <source>Lens flares brightness:</source>
        <translation>Яркость бликов:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Звуки в режиме обоев:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Звуки в режиме заставки:</translation>
    </message>
</context>
<context>
    <name>DefaultSettings</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Звуки в режиме обоев:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Фоновые звуки</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Звуки в режиме заставки:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Громкость музыки и звуков можно изменить в разделе «Настройки» программы.</translation>
    </message>
</context>
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>Доступна новая версия Lumerant. Нажмите здесь, чтобы установить её.</translation>
    </message>
</context>
<context>
    <name>LotavaneLiteSettings</name>
    <message>
        <source>Lotavane Lite</source>
        <translation>Lotavane Lite</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>Параметры вида:</translation>
    </message>
    <message>
        <source>Caustic</source>
        <translation>Блики на дне</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Звуки в режиме обоев:</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Фоновые звуки</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>Всплески</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>Капли воды</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Звуки в режиме заставки:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Громкость музыки и звуков можно изменить в разделе «Настройки» программы.</translation>
    </message>
</context>
<context>
    <name>LotavaneSettings</name>
    <message>
        <source>Lotavane</source>
        <translation>Lotavane</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>Параметры вида:</translation>
    </message>
    <message>
        <source>Dragonflies</source>
        <translation>Стрекозы</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Звуки в режиме обоев:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Фоновые звуки</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>Всплески</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>Капли воды</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Звуки в режиме заставки:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Громкость музыки и звуков можно изменить в разделе «Настройки» программы.</translation>
    </message>
</context>
<context>
    <name>Lumerant</name>
    <message>
        <source>%1 hour</source>
        <translation>%1 ч</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 ч</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Вычисление...</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>меньше минуты</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB - %3</source>
        <translation>%1 МБ из %2 МБ - %3</translation>
    </message>
    <message>
        <source>You can manage Lumerant by clicking its icon in the notification area.</source>
        <translation>Управлять Lumerant можно, щёлкнув его значок в области уведомлений.</translation>
    </message>
    <message>
        <source>The scene has not yet been installed.</source>
        <translation>Сцена ещё не установлена.</translation>
    </message>
    <message>
        <source>Install now?</source>
        <translation>Установить сейчас?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>Запустить заставку</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>Запустить выбранную сцену</translation>
    </message>
    <message>
        <source>The &quot;Screen saver only&quot; mode has been selected.</source>
        <translation>Выбран режим «Только заставка».</translation>
    </message>
    <message>
        <source>Set up the &quot;Live wallpaper and screen saver&quot; mode?</source>
        <translation>Включить режим «Живые обои и заставка»?</translation>
    </message>
    <message>
        <source>Filter scene list</source>
        <translation>Фильтровать список сцен</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Популярность</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Release Date</source>
        <translation>Дата выхода</translation>
    </message>
    <message>
        <source>Downloads are off: no download server is set.</source>
        <translation>Загрузки отключены: сервер загрузок не задан.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Остановлена: %1</translation>
    </message>
    <message>
        <source>Lumerant keeps running without its window.</source>
        <translation>Lumerant продолжает работать без окна.</translation>
    </message>
    <message>
        <source>This desktop has no notification area: start Lumerant again to open the window.</source>
        <translation>На этом рабочем столе нет области уведомлений: чтобы открыть окно, запустите Lumerant ещё раз.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>LumerantClass</name>
    <message>
        <source>Lumerant</source>
        <translation>Lumerant</translation>
    </message>
    <message>
        <source>Show list of all scenes</source>
        <translation>Показать список всех сцен</translation>
    </message>
    <message>
        <source>All Scenes</source>
        <translation>Все сцены</translation>
    </message>
    <message>
        <source>Select scene</source>
        <translation>Выбрать сцену</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Сортировка:</translation>
    </message>
    <message>
        <source>Scene order in the list</source>
        <translation>Порядок сцен в списке</translation>
    </message>
    <message>
        <source>Scene Info</source>
        <translation>О сцене</translation>
    </message>
    <message>
        <source>Detailed information about the selected scene</source>
        <translation>Подробные сведения о выбранной сцене</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>2.0.0</source>
        <translation>2.0.0</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>Размер на диске:</translation>
    </message>
    <message>
        <source>0 MB</source>
        <translation>0 МБ</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>Загрузить и установить сцену</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Установка...</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>Настройки сцены</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>Сцена будет удалена, но её всегда можно установить снова</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation>Плейлисты</translation>
    </message>
    <message>
        <source>Select and edit playlists</source>
        <translation>Выбор и изменение плейлистов</translation>
    </message>
    <message>
        <source>Add selected scene to playlist</source>
        <translation>Добавить выбранную сцену в плейлист</translation>
    </message>
    <message>
        <source>Add Selected</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Add all scenes from list to playlist</source>
        <translation>Добавить все сцены из списка в плейлист</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Добавить все</translation>
    </message>
    <message>
        <source>Create playlist</source>
        <translation>Создать плейлист</translation>
    </message>
    <message>
        <source>Delete playlist</source>
        <translation>Удалить плейлист</translation>
    </message>
    <message>
        <source>Move playlist up by one position</source>
        <translation>Переместить плейлист на одну позицию вверх</translation>
    </message>
    <message>
        <source>Move playlist down by one position</source>
        <translation>Переместить плейлист на одну позицию вниз</translation>
    </message>
    <message>
        <source>Scenes in playlist</source>
        <translation>Сцены в плейлисте</translation>
    </message>
    <message>
        <source>Remove scene from playlist</source>
        <translation>Убрать сцену из плейлиста</translation>
    </message>
    <message>
        <source>Move scene up by one position</source>
        <translation>Переместить сцену на одну позицию вверх</translation>
    </message>
    <message>
        <source>Move scene down by one position</source>
        <translation>Переместить сцену на одну позицию вниз</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Заставка</translation>
    </message>
    <message>
        <source>Screen saver mode settings</source>
        <translation>Настройки режима заставки</translation>
    </message>
    <message>
        <source>Start Screen Saver</source>
        <translation>Запустить заставку</translation>
    </message>
    <message>
        <source>When &quot;wallpaper only&quot; mode is selected, the screen saver does not start automatically</source>
        <translation>В режиме «Только живые обои» заставка не запускается автоматически</translation>
    </message>
    <message>
        <source>System screen saver will not start
while Lumerant is running.</source>
        <translation>Системная заставка не запускается,
пока работает Lumerant.</translation>
    </message>
    <message>
        <source>Keyboard shortcut:</source>
        <translation>Сочетание клавиш:</translation>
    </message>
    <message>
        <source>Start screen saver when inactive:</source>
        <translation>Запускать заставку при бездействии:</translation>
    </message>
    <message>
        <source>Ask for password on exit</source>
        <translation>Запрашивать пароль при выходе</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>General settings and mode selection</source>
        <translation>Общие настройки и выбор режима</translation>
    </message>
    <message>
        <source>Monitor selection:</source>
        <translation>Выбор монитора:</translation>
    </message>
    <message>
        <source>Operation mode:</source>
        <translation>Режим работы:</translation>
    </message>
    <message>
        <source>Live wallpaper and screen saver</source>
        <translation>Живые обои и заставка</translation>
    </message>
    <message>
        <source>Live wallpaper only</source>
        <translation>Только живые обои</translation>
    </message>
    <message>
        <source>Screen saver only</source>
        <translation>Только заставка</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Качество графики:</translation>
    </message>
    <message>
        <source>Antialiasing</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Change of camera view:</source>
        <translation>Смена ракурса камеры:</translation>
    </message>
    <message>
        <source>System load while on AC power:</source>
        <translation>Нагрузка при питании от сети:</translation>
    </message>
    <message>
        <source>System load while on battery power:</source>
        <translation>Нагрузка при питании от батареи:</translation>
    </message>
    <message>
        <source>Change scenes:</source>
        <translation>Смена сцен:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message>
        <source>Show this window at startup</source>
        <translation>Показывать это окно при запуске</translation>
    </message>
    <message>
        <source>Automatically start at login</source>
        <translation>Запускать автоматически при входе в систему</translation>
    </message>
    <message>
        <source>Version 1.0.0</source>
        <translation>Версия 1.0.0</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Проверить наличие обновлений</translation>
    </message>
    <message>
        <source>Install updates automatically</source>
        <translation>Устанавливать обновления автоматически</translation>
    </message>
    <message>
        <source>Revert to Defaults</source>
        <translation>Восстановить значения по умолчанию</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Звуки</translation>
    </message>
    <message>
        <source>General sound settings</source>
        <translation>Общие настройки звука</translation>
    </message>
    <message>
        <source>Volume in wallpaper mode:</source>
        <translation>Громкость в режиме обоев:</translation>
    </message>
    <message>
        <source>Volume in screen saver mode:</source>
        <translation>Громкость в режиме заставки:</translation>
    </message>
    <message>
        <source>You can enable or disable specific sounds or music
in the individual settings of each scene.</source>
        <translation>Отдельные звуки или музыку можно включить или выключить
в настройках каждой сцены.</translation>
    </message>
    <message>
        <source>Select the running scene</source>
        <translation>Выбрать запущенную сцену</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Current scene name</source>
        <translation>Название текущей сцены</translation>
    </message>
    <message>
        <source>Random scene switching</source>
        <translation>Случайная смена сцен</translation>
    </message>
    <message>
        <source>Scene switching at a set interval within the list or playlist from which the scene was launched</source>
        <translation>Смена сцен через заданный интервал в пределах списка или плейлиста, из которого запущена сцена</translation>
    </message>
    <message>
        <source>Pause current scene</source>
        <translation>Приостановить текущую сцену</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>Запустить выбранную сцену</translation>
    </message>
    <message>
        <source>Start next scene in a list</source>
        <translation>Запустить следующую сцену в списке</translation>
    </message>
    <message>
        <source>Preview selected scene</source>
        <translation>Просмотр выбранной сцены</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Quit Lumerant (Ctrl+Q)</source>
        <translation>Выйти из Lumerant (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>MarivelleSettings</name>
    <message>
        <source>Camera in wallpaper mode:</source>
        <translation>Камера в режиме обоев:</translation>
    </message>
    <message>
        <source>Camera in screen saver mode:</source>
        <translation>Камера в режиме заставки:</translation>
    </message>
    <message>
        <source>Ocean floor detail:</source>
        <translation>Детализация морского дна:</translation>
    </message>
    <message>
        <source>Number of marivelle:</source>
        <translation>Число дельфинов:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Звуки в режиме обоев:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Пузырьки</translation>
    </message>
    <message>
        <source>Marivelle</source>
        <translation>Marivelle</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Звуки в режиме заставки:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Громкость музыки и звуков можно настроить в параметрах программы.</translation>
    </message>
</context>
<context>
    <name>MarivelleSettingsDialog</name>
    <message>
        <source>Static</source>
        <translation>Неподвижная</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Подвижная</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкая</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
</context>
<context>
    <name>OverlayDialog</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>PellucineSettings</name>
    <message>
        <source>Time format:</source>
        <translation>Формат времени:</translation>
    </message>
    <message>
        <source>24-hour time</source>
        <translation>24-часовой формат</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Качество графики:</translation>
    </message>
    <message>
        <source>Advanced visual effects</source>
        <translation>Расширенные визуальные эффекты</translation>
    </message>
    <message>
        <source>Clock selection:</source>
        <translation>Выбор часов:</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Перекидные</translation>
    </message>
    <message>
        <source>Nixie</source>
        <translation>Никси</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Осциллограф</translation>
    </message>
    <message>
        <source>OLED</source>
        <translation>OLED</translation>
    </message>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>Switch to next clock after:</source>
        <translation>Переключать часы через:</translation>
    </message>
    <message>
        <source>Shuffle separate clock units</source>
        <translation>Перемешивать разряды по отдельности</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Звуки в режиме обоев:</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Звуки</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Звуки в режиме заставки:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Громкость музыки и звуков можно настроить в параметрах программы.</translation>
    </message>
</context>
<context>
    <name>PellucineSettingsDialog</name>
    <message>
        <source>15 sec</source>
        <translation>15 с</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30 с</translation>
    </message>
    <message>
        <source>45 sec</source>
        <translation>45 с</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 мин</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 мин</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 мин</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 мин</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 мин</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 мин</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 час</translation>
    </message>
</context>
<context>
    <name>PlaylistController</name>
    <message>
        <source>Golden Autumn</source>
        <translation>Золотая осень</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Сладость или гадость</translation>
    </message>
    <message>
        <source>Winter&apos;s Tale</source>
        <translation>Зимняя сказка</translation>
    </message>
    <message>
        <source>White Christmas</source>
        <translation>Белое Рождество</translation>
    </message>
    <message>
        <source>Springtime</source>
        <translation>Весна</translation>
    </message>
    <message>
        <source>Happy Easter</source>
        <translation>Светлая Пасха</translation>
    </message>
    <message>
        <source>Sunny Days</source>
        <translation>Солнечные дни</translation>
    </message>
    <message>
        <source>Welcome Set</source>
        <translation>Приветственный набор</translation>
    </message>
    <message>
        <source>New Playlist</source>
        <translation>Новый плейлист</translation>
    </message>
</context>
<context>
    <name>PlaylistEditor</name>
    <message>
        <source>This playlist is currently empty</source>
        <translation>Этот плейлист пока пуст</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>All monitors (span mode)</source>
        <translation>Все мониторы (режим растяжения)</translation>
    </message>
    <message>
        <source>All monitors (clone mode)</source>
        <translation>Все мониторы (режим клонирования)</translation>
    </message>
    <message>
        <source>Maximum (no FPS limit)</source>
        <translation>Максимальная (без ограничения FPS)</translation>
    </message>
    <message>
        <source>High (60 FPS limit)</source>
        <translation>Высокая (не более 60 FPS)</translation>
    </message>
    <message>
        <source>Medium (30 FPS limit)</source>
        <translation>Средняя (не более 30 FPS)</translation>
    </message>
    <message>
        <source>Low (20 FPS limit)</source>
        <translation>Низкая (не более 20 FPS)</translation>
    </message>
    <message>
        <source>Minimum (paused)</source>
        <translation>Минимальная (пауза)</translation>
    </message>
    <message>
        <source>On launch</source>
        <translation>При запуске</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>Каждые 5 минут</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>Каждые 15 минут</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>Каждые 30 минут</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Каждый час</translation>
    </message>
    <message>
        <source>Every 3 hours</source>
        <translation>Каждые 3 часа</translation>
    </message>
    <message>
        <source>Every 6 hours</source>
        <translation>Каждые 6 часов</translation>
    </message>
    <message>
        <source>Every 24 hours</source>
        <translation>Каждые 24 часа</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Каждую неделю</translation>
    </message>
    <message>
        <source>Fade to black</source>
        <translation>Затемнение</translation>
    </message>
    <message>
        <source>Instant</source>
        <translation>Мгновенная</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Смешанная</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Версия %1.%2.%3</translation>
    </message>
    <message>
        <source>Version %1.%2.%3.%4 %5</source>
        <translation>Версия %1.%2.%3.%4 %5</translation>
    </message>
    <message>
        <source>For %1 minutes</source>
        <translation>Через %1 мин</translation>
    </message>
    <message>
        <source>Lumerant is up to date.</source>
        <translation>У вас последняя версия Lumerant.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Can&apos;t download updates.</source>
        <translation>Не удаётся загрузить обновления.</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Повторите попытку позже.</translation>
    </message>
    <message>
        <source>For 1 minute</source>
        <translation>Через 1 минуту</translation>
    </message>
    <message>
        <source>For 2 minutes</source>
        <translation>Через 2 минуты</translation>
    </message>
    <message>
        <source>For 3 minutes</source>
        <translation>Через 3 минуты</translation>
    </message>
    <message>
        <source>For 5 minutes</source>
        <translation>Через 5 минут</translation>
    </message>
    <message>
        <source>For 10 minutes</source>
        <translation>Через 10 минут</translation>
    </message>
    <message>
        <source>For 20 minutes</source>
        <translation>Через 20 минут</translation>
    </message>
    <message>
        <source>For 30 minutes</source>
        <translation>Через 30 минут</translation>
    </message>
    <message>
        <source>For 1 hour</source>
        <translation>Через 1 час</translation>
    </message>
    <message>
        <source>For 1 hour, 30 minutes</source>
        <translation>Через 1 час 30 минут</translation>
    </message>
    <message>
        <source>For 2 hours</source>
        <translation>Через 2 часа</translation>
    </message>
    <message>
        <source>For 2 hours, 30 minutes</source>
        <translation>Через 2 часа 30 минут</translation>
    </message>
    <message>
        <source>For 3 hours</source>
        <translation>Через 3 часа</translation>
    </message>
    <message>
        <source>Updates are off.</source>
        <translation>Обновления отключены.</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>Сервер обновлений не задан.</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
</context>
<context>
    <name>SceneInfo</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>Download size:</source>
        <translation>Размер загрузки:</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>Размер на диске:</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Встроенная</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>Could not start</source>
        <translation>Сбой запуска</translation>
    </message>
    <message>
        <source>The scene could not start. The log says why.</source>
        <translation>Сцену не удалось запустить. Причина указана в журнале.</translation>
    </message>
</context>
<context>
    <name>ScreensaverSettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TheChronellePhotoSelectionDialog</name>
    <message>
        <source>Photo selection</source>
        <translation>Выбор фото</translation>
    </message>
    <message>
        <source>Apply a photo filter</source>
        <translation>Применить фотофильтр</translation>
    </message>
    <message>
        <source>Load Photo...</source>
        <translation>Загрузить фото...</translation>
    </message>
    <message>
        <source>Default Picture</source>
        <translation>Картинка по умолчанию</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Open image</source>
        <translation>Открыть изображение</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.gif *.bmp)</translation>
    </message>
</context>
<context>
    <name>TheChronelleSettings</name>
    <message>
        <source>View options:</source>
        <translation>Вид:</translation>
    </message>
    <message>
        <source>Sprig</source>
        <translation>Веточки</translation>
    </message>
    <message>
        <source>Leaves</source>
        <translation>Листья</translation>
    </message>
    <message>
        <source>Pendant</source>
        <translation>Кулон</translation>
    </message>
    <message>
        <source>Your photo on the pendant:</source>
        <translation>Ваше фото в кулоне:</translation>
    </message>
    <message>
        <source>Select Photo...</source>
        <translation>Выбрать фото...</translation>
    </message>
    <message>
        <source>Color scheme:</source>
        <translation>Цветовая схема:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Звуки в режиме обоев:</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Вода</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>Тиканье</translation>
    </message>
    <message>
        <source>Drops</source>
        <translation>Капли</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Звуки в режиме заставки:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Громкость музыки и звуков можно настроить в настройках программы.</translation>
    </message>
</context>
<context>
    <name>TheChronelleSettingsDialog</name>
    <message>
        <source>Gold</source>
        <translation>Золото</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Серебро</translation>
    </message>
</context>
<context>
    <name>TickerandSettings</name>
    <message>
        <source>Color scheme:</source>
        <translation>Цветовая схема:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Звуки в режиме обоев:</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>Тиканье</translation>
    </message>
    <message>
        <source>Chimes</source>
        <translation>Бой часов</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Звуки в режиме заставки:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Громкость музыки и звуков можно изменить в разделе «Настройки» программы.</translation>
    </message>
</context>
<context>
    <name>TickerandSettingsDialog</name>
    <message>
        <source>Gold</source>
        <translation>Золото</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Серебро</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Play wallpaper</source>
        <translation>Воспроизвести обои</translation>
    </message>
    <message>
        <source>Pause wallpaper</source>
        <translation>Приостановить обои</translation>
    </message>
    <message>
        <source>Resume wallpaper</source>
        <translation>Возобновить обои</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>Запустить заставку</translation>
    </message>
    <message>
        <source>Open Lumerant</source>
        <translation>Открыть Lumerant</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Lumerant</source>
        <translation>Lumerant</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Загрузка обновления...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>Проверка обновления...</translation>
    </message>
</context>
<context>
    <name>WallpaperListItemWidget</name>
    <message>
        <source>Select scene</source>
        <translation>Выбрать сцену</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>Сцена будет удалена, но её всегда можно установить снова</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>Загрузить и установить сцену</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>Настройки сцены</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
</context>
</TS>
