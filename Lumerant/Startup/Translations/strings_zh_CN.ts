<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdvancedSettingsDialog</name>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Release channel:</source>
        <translation>发布通道：</translation>
    </message>
    <message>
        <source>Logging level:</source>
        <translation>日志级别：</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>Clear log on startup</source>
        <translation>启动时清除日志</translation>
    </message>
    <message>
        <source>Enable analytics</source>
        <translation>启用使用情况统计</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>显示 FPS</translation>
    </message>
    <message>
        <source>Open Inapps Folder</source>
        <translation>打开 Inapps 文件夹</translation>
    </message>
    <message>
        <source>Open App Folder</source>
        <translation>打开程序文件夹</translation>
    </message>
    <message>
        <source>Send Diagnostic Data</source>
        <translation>发送诊断数据</translation>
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
        <translation>图形质量：</translation>
    </message>
    <message>
        <source>High-resolution textures</source>
        <translation>高分辨率纹理</translation>
    </message>
    <message>
        <source>Star brightness:</source>
        <translation>星星亮度：</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>缩放：</translation>
    </message>
    <message>
        <source>Rotation speed:</source>
        <translation>旋转速度：</translation>
    </message>
    <message>
        <source>Font scale:</source>
        <translation>字体大小：</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>显示选项：</translation>
    </message>
    <message>
        <source>Map symbols</source>
        <translation>星图符号</translation>
    </message>
    <message>
        <source>Star names</source>
        <translation>星名</translation>
    </message>
    <message>
        <source>Celestial grid</source>
        <translation>天球网格</translation>
    </message>
    <message>
        <source>Planets</source>
        <translation>行星</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>大小：</translation>
    </message>
    <message>
        <source>Constellations</source>
        <translation>星座</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Boundaries</source>
        <translation>边界</translation>
    </message>
    <message>
        <source>Figures</source>
        <translation>连线</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>传统</translation>
    </message>
    <message>
        <source>Lens flares</source>
        <translation>镜头光晕</translation>
    </message>
    <message>
        <source>Lens flares brightness:</source>
        <translation>光晕亮度：</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>壁纸模式下的声音：</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>屏幕保护模式下的声音：</translation>
    </message>
</context>
<context>
    <name>DefaultSettings</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>壁纸模式下的声音：</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>环境音</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>屏幕保护模式下的声音：</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>您可以在程序的“首选项”中调整音乐和声音的音量。</translation>
    </message>
</context>
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>Lumerant 有新版本可用。单击此处进行安装。</translation>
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
        <translation>视图选项：</translation>
    </message>
    <message>
        <source>Caustic</source>
        <translation>水底光纹</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>壁纸模式下的声音：</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>环境音</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>水花</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>水滴</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>屏幕保护模式下的声音：</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>您可以在程序的“首选项”中调整音乐和声音的音量。</translation>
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
        <translation>视图选项：</translation>
    </message>
    <message>
        <source>Dragonflies</source>
        <translation>蜻蜓</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>壁纸模式下的声音：</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>环境音</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>水花</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>水滴</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>屏幕保护模式下的声音：</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>您可以在程序的“首选项”中调整音乐和声音的音量。</translation>
    </message>
</context>
<context>
    <name>Lumerant</name>
    <message>
        <source>%1 hour</source>
        <translation>%1 小时</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 小时</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>正在计算...</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>不到一分钟</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB - %3</source>
        <translation>%1 MB / %2 MB - %3</translation>
    </message>
    <message>
        <source>You can manage Lumerant by clicking its icon in the notification area.</source>
        <translation>单击通知区域中的 Lumerant 图标即可管理 Lumerant。</translation>
    </message>
    <message>
        <source>The scene has not yet been installed.</source>
        <translation>该场景尚未安装。</translation>
    </message>
    <message>
        <source>Install now?</source>
        <translation>立即安装？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>启动屏幕保护程序</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>启动所选场景</translation>
    </message>
    <message>
        <source>The &quot;Screen saver only&quot; mode has been selected.</source>
        <translation>已选择“仅屏幕保护程序”模式。</translation>
    </message>
    <message>
        <source>Set up the &quot;Live wallpaper and screen saver&quot; mode?</source>
        <translation>是否改用“动态壁纸和屏幕保护程序”模式？</translation>
    </message>
    <message>
        <source>Filter scene list</source>
        <translation>筛选场景列表</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>热门程度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Release Date</source>
        <translation>发布日期</translation>
    </message>
    <message>
        <source>Downloads are off: no download server is set.</source>
        <translation>下载已关闭：未设置下载服务器。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>已停止：%1</translation>
    </message>
    <message>
        <source>Lumerant keeps running without its window.</source>
        <translation>Lumerant 将在没有窗口的情况下继续运行。</translation>
    </message>
    <message>
        <source>This desktop has no notification area: start Lumerant again to open the window.</source>
        <translation>此桌面没有通知区域：再次启动 Lumerant 即可打开窗口。</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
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
        <translation>显示所有场景的列表</translation>
    </message>
    <message>
        <source>All Scenes</source>
        <translation>所有场景</translation>
    </message>
    <message>
        <source>Select scene</source>
        <translation>选择场景</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>排序方式：</translation>
    </message>
    <message>
        <source>Scene order in the list</source>
        <translation>列表中场景的顺序</translation>
    </message>
    <message>
        <source>Scene Info</source>
        <translation>场景信息</translation>
    </message>
    <message>
        <source>Detailed information about the selected scene</source>
        <translation>所选场景的详细信息</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>2.0.0</source>
        <translation>2.0.0</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>占用空间：</translation>
    </message>
    <message>
        <source>0 MB</source>
        <translation>0 MB</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>下载并安装场景</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>正在安装...</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>场景设置</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>场景将被删除，但您随时可以重新安装</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>卸载</translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation>播放列表</translation>
    </message>
    <message>
        <source>Select and edit playlists</source>
        <translation>选择和编辑播放列表</translation>
    </message>
    <message>
        <source>Add selected scene to playlist</source>
        <translation>将所选场景添加到播放列表</translation>
    </message>
    <message>
        <source>Add Selected</source>
        <translation>添加所选</translation>
    </message>
    <message>
        <source>Add all scenes from list to playlist</source>
        <translation>将列表中的所有场景添加到播放列表</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>全部添加</translation>
    </message>
    <message>
        <source>Create playlist</source>
        <translation>创建播放列表</translation>
    </message>
    <message>
        <source>Delete playlist</source>
        <translation>删除播放列表</translation>
    </message>
    <message>
        <source>Move playlist up by one position</source>
        <translation>将播放列表上移一位</translation>
    </message>
    <message>
        <source>Move playlist down by one position</source>
        <translation>将播放列表下移一位</translation>
    </message>
    <message>
        <source>Scenes in playlist</source>
        <translation>播放列表中的场景</translation>
    </message>
    <message>
        <source>Remove scene from playlist</source>
        <translation>从播放列表中移除场景</translation>
    </message>
    <message>
        <source>Move scene up by one position</source>
        <translation>将场景上移一位</translation>
    </message>
    <message>
        <source>Move scene down by one position</source>
        <translation>将场景下移一位</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>屏幕保护程序</translation>
    </message>
    <message>
        <source>Screen saver mode settings</source>
        <translation>屏幕保护模式设置</translation>
    </message>
    <message>
        <source>Start Screen Saver</source>
        <translation>启动屏幕保护程序</translation>
    </message>
    <message>
        <source>When &quot;wallpaper only&quot; mode is selected, the screen saver does not start automatically</source>
        <translation>选择“仅动态壁纸”模式时，屏幕保护程序不会自动启动</translation>
    </message>
    <message>
        <source>System screen saver will not start
while Lumerant is running.</source>
        <translation>Lumerant 运行期间，
系统屏幕保护程序不会启动。</translation>
    </message>
    <message>
        <source>Keyboard shortcut:</source>
        <translation>快捷键：</translation>
    </message>
    <message>
        <source>Start screen saver when inactive:</source>
        <translation>闲置时启动屏幕保护程序：</translation>
    </message>
    <message>
        <source>Ask for password on exit</source>
        <translation>退出时要求输入密码</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>General settings and mode selection</source>
        <translation>常规设置和模式选择</translation>
    </message>
    <message>
        <source>Monitor selection:</source>
        <translation>显示器选择：</translation>
    </message>
    <message>
        <source>Operation mode:</source>
        <translation>运行模式：</translation>
    </message>
    <message>
        <source>Live wallpaper and screen saver</source>
        <translation>动态壁纸和屏幕保护程序</translation>
    </message>
    <message>
        <source>Live wallpaper only</source>
        <translation>仅动态壁纸</translation>
    </message>
    <message>
        <source>Screen saver only</source>
        <translation>仅屏幕保护程序</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>图形质量：</translation>
    </message>
    <message>
        <source>Antialiasing</source>
        <translation>抗锯齿</translation>
    </message>
    <message>
        <source>Change of camera view:</source>
        <translation>镜头切换方式：</translation>
    </message>
    <message>
        <source>System load while on AC power:</source>
        <translation>使用交流电源时的系统负载：</translation>
    </message>
    <message>
        <source>System load while on battery power:</source>
        <translation>使用电池时的系统负载：</translation>
    </message>
    <message>
        <source>Change scenes:</source>
        <translation>切换场景：</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>语言：</translation>
    </message>
    <message>
        <source>Show this window at startup</source>
        <translation>启动时显示此窗口</translation>
    </message>
    <message>
        <source>Automatically start at login</source>
        <translation>登录时自动启动</translation>
    </message>
    <message>
        <source>Version 1.0.0</source>
        <translation>版本 1.0.0</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Install updates automatically</source>
        <translation>自动安装更新</translation>
    </message>
    <message>
        <source>Revert to Defaults</source>
        <translation>恢复默认设置</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>General sound settings</source>
        <translation>常规声音设置</translation>
    </message>
    <message>
        <source>Volume in wallpaper mode:</source>
        <translation>壁纸模式音量：</translation>
    </message>
    <message>
        <source>Volume in screen saver mode:</source>
        <translation>屏幕保护模式音量：</translation>
    </message>
    <message>
        <source>You can enable or disable specific sounds or music
in the individual settings of each scene.</source>
        <translation>您可以在每个场景各自的设置中
启用或禁用特定的声音或音乐。</translation>
    </message>
    <message>
        <source>Select the running scene</source>
        <translation>选择正在运行的场景</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <source>Current scene name</source>
        <translation>当前场景名称</translation>
    </message>
    <message>
        <source>Random scene switching</source>
        <translation>随机切换场景</translation>
    </message>
    <message>
        <source>Scene switching at a set interval within the list or playlist from which the scene was launched</source>
        <translation>在启动该场景的列表或播放列表中按设定的间隔切换场景</translation>
    </message>
    <message>
        <source>Pause current scene</source>
        <translation>暂停当前场景</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>启动所选场景</translation>
    </message>
    <message>
        <source>Start next scene in a list</source>
        <translation>启动列表中的下一个场景</translation>
    </message>
    <message>
        <source>Preview selected scene</source>
        <translation>预览所选场景</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Quit Lumerant (Ctrl+Q)</source>
        <translation>退出 Lumerant (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>MarivelleSettings</name>
    <message>
        <source>Camera in wallpaper mode:</source>
        <translation>壁纸模式下的镜头：</translation>
    </message>
    <message>
        <source>Camera in screen saver mode:</source>
        <translation>屏幕保护模式下的镜头：</translation>
    </message>
    <message>
        <source>Ocean floor detail:</source>
        <translation>海底细节：</translation>
    </message>
    <message>
        <source>Number of marivelle:</source>
        <translation>海豚数量：</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>壁纸模式下的声音：</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>气泡</translation>
    </message>
    <message>
        <source>Marivelle</source>
        <translation>Marivelle</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>屏幕保护模式下的声音：</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>可在程序的首选项中调节音乐和声音的音量。</translation>
    </message>
</context>
<context>
    <name>MarivelleSettingsDialog</name>
    <message>
        <source>Static</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>跟随</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
</context>
<context>
    <name>OverlayDialog</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>PellucineSettings</name>
    <message>
        <source>Time format:</source>
        <translation>时间格式：</translation>
    </message>
    <message>
        <source>24-hour time</source>
        <translation>24 小时制</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>图形质量：</translation>
    </message>
    <message>
        <source>Advanced visual effects</source>
        <translation>高级视觉效果</translation>
    </message>
    <message>
        <source>Clock selection:</source>
        <translation>时钟选择：</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>翻页</translation>
    </message>
    <message>
        <source>Nixie</source>
        <translation>辉光管</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>示波器</translation>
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
        <translation>切换到下一个时钟的间隔：</translation>
    </message>
    <message>
        <source>Shuffle separate clock units</source>
        <translation>分别切换各时钟单元</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>墙纸模式下的声音：</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>屏幕保护模式下的声音：</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>您可以在应用的偏好设置中调整音乐和声音的音量。</translation>
    </message>
</context>
<context>
    <name>PellucineSettingsDialog</name>
    <message>
        <source>15 sec</source>
        <translation>15 秒</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30 秒</translation>
    </message>
    <message>
        <source>45 sec</source>
        <translation>45 秒</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 分钟</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 分钟</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 分钟</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 分钟</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 分钟</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 小时</translation>
    </message>
</context>
<context>
    <name>PlaylistController</name>
    <message>
        <source>Golden Autumn</source>
        <translation>金秋</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>不给糖就捣蛋</translation>
    </message>
    <message>
        <source>Winter&apos;s Tale</source>
        <translation>冬日童话</translation>
    </message>
    <message>
        <source>White Christmas</source>
        <translation>白色圣诞</translation>
    </message>
    <message>
        <source>Springtime</source>
        <translation>春天</translation>
    </message>
    <message>
        <source>Happy Easter</source>
        <translation>复活节快乐</translation>
    </message>
    <message>
        <source>Sunny Days</source>
        <translation>阳光灿烂</translation>
    </message>
    <message>
        <source>Welcome Set</source>
        <translation>欢迎合集</translation>
    </message>
    <message>
        <source>New Playlist</source>
        <translation>新建播放列表</translation>
    </message>
</context>
<context>
    <name>PlaylistEditor</name>
    <message>
        <source>This playlist is currently empty</source>
        <translation>此播放列表当前为空</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>All monitors (span mode)</source>
        <translation>所有显示器（跨屏）</translation>
    </message>
    <message>
        <source>All monitors (clone mode)</source>
        <translation>所有显示器（复制）</translation>
    </message>
    <message>
        <source>Maximum (no FPS limit)</source>
        <translation>最高（不限制 FPS）</translation>
    </message>
    <message>
        <source>High (60 FPS limit)</source>
        <translation>高（最高 60 FPS）</translation>
    </message>
    <message>
        <source>Medium (30 FPS limit)</source>
        <translation>中（最高 30 FPS）</translation>
    </message>
    <message>
        <source>Low (20 FPS limit)</source>
        <translation>低（最高 20 FPS）</translation>
    </message>
    <message>
        <source>Minimum (paused)</source>
        <translation>最低（暂停）</translation>
    </message>
    <message>
        <source>On launch</source>
        <translation>启动时</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>每 5 分钟</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>每 15 分钟</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>每 30 分钟</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>每小时</translation>
    </message>
    <message>
        <source>Every 3 hours</source>
        <translation>每 3 小时</translation>
    </message>
    <message>
        <source>Every 6 hours</source>
        <translation>每 6 小时</translation>
    </message>
    <message>
        <source>Every 24 hours</source>
        <translation>每 24 小时</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>每周</translation>
    </message>
    <message>
        <source>Fade to black</source>
        <translation>淡出至黑屏</translation>
    </message>
    <message>
        <source>Instant</source>
        <translation>立即切换</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>混合</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>版本 %1.%2.%3</translation>
    </message>
    <message>
        <source>Version %1.%2.%3.%4 %5</source>
        <translation>版本 %1.%2.%3.%4 %5</translation>
    </message>
    <message>
        <source>For %1 minutes</source>
        <translation>%1 分钟后</translation>
    </message>
    <message>
        <source>Lumerant is up to date.</source>
        <translation>Lumerant 已是最新版本。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Can&apos;t download updates.</source>
        <translation>无法下载更新。</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>请稍后重试。</translation>
    </message>
    <message>
        <source>For 1 minute</source>
        <translation>1 分钟后</translation>
    </message>
    <message>
        <source>For 2 minutes</source>
        <translation>2 分钟后</translation>
    </message>
    <message>
        <source>For 3 minutes</source>
        <translation>3 分钟后</translation>
    </message>
    <message>
        <source>For 5 minutes</source>
        <translation>5 分钟后</translation>
    </message>
    <message>
        <source>For 10 minutes</source>
        <translation>10 分钟后</translation>
    </message>
    <message>
        <source>For 20 minutes</source>
        <translation>20 分钟后</translation>
    </message>
    <message>
        <source>For 30 minutes</source>
        <translation>30 分钟后</translation>
    </message>
    <message>
        <source>For 1 hour</source>
        <translation>1 小时后</translation>
    </message>
    <message>
        <source>For 1 hour, 30 minutes</source>
        <translation>1 小时 30 分钟后</translation>
    </message>
    <message>
        <source>For 2 hours</source>
        <translation>2 小时后</translation>
    </message>
    <message>
        <source>For 2 hours, 30 minutes</source>
        <translation>2 小时 30 分钟后</translation>
    </message>
    <message>
        <source>For 3 hours</source>
        <translation>3 小时后</translation>
    </message>
    <message>
        <source>Updates are off.</source>
        <translation>更新已关闭。</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>未设置更新服务器。</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
</context>
<context>
    <name>SceneInfo</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Download size:</source>
        <translation>下载大小：</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>占用空间：</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>内置</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>Could not start</source>
        <translation>无法启动</translation>
    </message>
    <message>
        <source>The scene could not start. The log says why.</source>
        <translation>无法启动该场景。原因请见日志。</translation>
    </message>
</context>
<context>
    <name>ScreensaverSettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>卸载</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TheChronellePhotoSelectionDialog</name>
    <message>
        <source>Photo selection</source>
        <translation>选择照片</translation>
    </message>
    <message>
        <source>Apply a photo filter</source>
        <translation>应用照片滤镜</translation>
    </message>
    <message>
        <source>Load Photo...</source>
        <translation>载入照片...</translation>
    </message>
    <message>
        <source>Default Picture</source>
        <translation>默认图片</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Open image</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp)</source>
        <translation>图片 (*.png *.jpg *.jpeg *.gif *.bmp)</translation>
    </message>
</context>
<context>
    <name>TheChronelleSettings</name>
    <message>
        <source>View options:</source>
        <translation>显示选项：</translation>
    </message>
    <message>
        <source>Sprig</source>
        <translation>枝条</translation>
    </message>
    <message>
        <source>Leaves</source>
        <translation>树叶</translation>
    </message>
    <message>
        <source>Pendant</source>
        <translation>吊坠</translation>
    </message>
    <message>
        <source>Your photo on the pendant:</source>
        <translation>吊坠中的照片：</translation>
    </message>
    <message>
        <source>Select Photo...</source>
        <translation>选择照片...</translation>
    </message>
    <message>
        <source>Color scheme:</source>
        <translation>配色方案：</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>壁纸模式下的声音：</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>环境</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>水声</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>滴答声</translation>
    </message>
    <message>
        <source>Drops</source>
        <translation>水滴</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>屏幕保护模式下的声音：</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>您可以在程序的偏好设置中调整音乐和声音的音量。</translation>
    </message>
</context>
<context>
    <name>TheChronelleSettingsDialog</name>
    <message>
        <source>Gold</source>
        <translation>金色</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>银色</translation>
    </message>
</context>
<context>
    <name>TickerandSettings</name>
    <message>
        <source>Color scheme:</source>
        <translation>配色方案：</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>壁纸模式下的声音：</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>滴答声</translation>
    </message>
    <message>
        <source>Chimes</source>
        <translation>报时钟声</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>屏幕保护模式下的声音：</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>您可以在程序的“首选项”中调整音乐和声音的音量。</translation>
    </message>
</context>
<context>
    <name>TickerandSettingsDialog</name>
    <message>
        <source>Gold</source>
        <translation>金色</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>银色</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Play wallpaper</source>
        <translation>播放壁纸</translation>
    </message>
    <message>
        <source>Pause wallpaper</source>
        <translation>暂停壁纸</translation>
    </message>
    <message>
        <source>Resume wallpaper</source>
        <translation>继续播放壁纸</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>启动屏幕保护程序</translation>
    </message>
    <message>
        <source>Open Lumerant</source>
        <translation>打开 Lumerant</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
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
        <translation>正在下载更新...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>正在验证更新...</translation>
    </message>
</context>
<context>
    <name>WallpaperListItemWidget</name>
    <message>
        <source>Select scene</source>
        <translation>选择场景</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>场景将被删除，但您随时可以重新安装</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>下载并安装场景</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>场景设置</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
</TS>
