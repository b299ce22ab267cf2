#pragma once
// Builds the settings window of the overlay: the side navigation and header, the graphics manager
// with the scene's post-processing volume and frame-rate counter, the page stack with the graphics,
// control, sound, interface, language and other pages, the footer and the quit-to-menu button.
class SettingWindowView;

class SettingsShellBuilder {
public:
    static void Fill(SettingWindowView& window);
};
