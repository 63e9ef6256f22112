// Pictures of the main window prepared on a worker thread while the window
// is being built: the photograph of the identification page is decoded, then
// Qt's image format plugins are loaded, which the first of the style's
// pictures read from a file (the tool buttons') would otherwise load on the
// main thread. Either way the window gets the same pictures.
#pragma once

#include <QPixmap>

// Starts the worker; made by the program's main function once the
// application object exists, and kept while the window is built. Its
// destructor waits for the worker, which touches no widget.
class PictureDecoding {
public:
    PictureDecoding();
    ~PictureDecoding();
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

private:
    bool started_ = false; // this object started the worker
};

// The photograph: the worker's decoding the first time after it was started,
// otherwise decoded here. Null when the picture cannot be decoded. Main
// thread only.
QPixmap IdentificationPhoto();
