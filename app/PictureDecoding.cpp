#include "PictureDecoding.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <exception>
#include <future>
#include <system_error>
#include <thread>

namespace {

QString photoFile() {
    return QStringLiteral(":/images/crowd.jpg");
}

struct Worker {
    std::promise<QImage> photo;
    std::future<QImage> photoDecoded = photo.get_future();
    std::thread thread;
};

// The worker, while the object that started it lives.
Worker* worker = nullptr;

void work(Worker& w) {
    try {
        w.photo.set_value(QImageReader(photoFile()).read());
    } catch (...) {
        w.photo.set_exception(std::current_exception());
    }
    try {
        (void)QImageReader::supportedImageFormats();
    } catch (...) {
        // The plugins then load when a picture needs them.
    }
}

} // namespace

PictureDecoding::PictureDecoding() {
    if (worker != nullptr)
        return;
    auto* w = new Worker;
    try {
        w->thread = std::thread([w] { work(*w); });
    } catch (const std::system_error&) {
        // No thread: the photograph is decoded when it is needed.
        delete w;
        return;
    }
    worker = w;
    started_ = true;
}

PictureDecoding::~PictureDecoding() {
    if (!started_)
        return;
    worker->thread.join();
    delete worker;
    worker = nullptr;
}

QPixmap IdentificationPhoto() {
    if (worker != nullptr && worker->photoDecoded.valid())
        return QPixmap::fromImage(worker->photoDecoded.get());
    return QPixmap(photoFile());
}
