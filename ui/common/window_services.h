#pragma once

class IHostReview;
class IHostSettings;
class QWidget;

// What the dialogs, bars and lists below the shell need of the main window, handed in once by the shell
// as it builds the window (tests hand their own) and taken away as it closes: the window dialogs centre
// on and whose options they follow, and the two roles of the canvases' host they read (the settings with
// the data folder and the colour profiles, and the review role's background uploader). Any may be null: a
// dialog made without a main window stays where it is.
struct TWindowServices {
    QWidget* window = nullptr;
    IHostSettings* settings = nullptr;
    IHostReview* review = nullptr;
};
// Hands the services in; an empty set takes them away.
void setWindowServices(const TWindowServices& services);
const TWindowServices& windowServices();
