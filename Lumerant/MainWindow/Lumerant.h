#pragma once

#include <QWidget>

#include <memory>

namespace Ui { class LumerantClass; }

// The application's main window, laid out by the designer form
// "LumerantClass": tag filter, scene list, the tabbed pages and the bottom
// bar with the play controls. The overlay panels and message boxes open
// inside it. GUI thread.
class Lumerant : public QWidget
{
    Q_OBJECT
public:
    explicit Lumerant(QWidget* parent = nullptr);
    ~Lumerant() override;

    // The form's widgets, by object name. The page logic takes its widgets
    // from here, and a language change re-translates the form through it.
    const std::unique_ptr<Ui::LumerantClass> ui;
};
