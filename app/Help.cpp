#include "Help.h"

#include "Msgdlg.h"
#include "NamedObjects.h"
#include "Zav_00.h"
#include "file_access.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

QString g_helpFile;
QPointer<THelpWindow> g_helpWindow;

// The width a new help window gives the topic's text beside the list.
constexpr int kTextWidth = 440;

// The help file's path: a name with a directory as it is; a name alone in
// the current directory, else in the program's directory.
QString locateHelpFile(const QString& name) {
    if (name.contains(QLatin1Char('/')))
        return name;
    const QString inCurrent = QDir::current().filePath(name);
    if (zav::KindOf(inCurrent) == zav::FileKind::Regular)
        return inCurrent;
    if (!Settings.ExeDir.isEmpty()) {
        const QString inProgram = QDir(Settings.ExeDir).filePath(name);
        if (zav::KindOf(inProgram) == zav::FileKind::Regular)
            return inProgram;
    }
    return inCurrent;
}

// The list input whose open pop-up list holds `object`, else null. The
// pop-up is a window of its own, owned by its list input.
QComboBox* popupListInput(const QObject* object) {
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        if (!o->isWidgetType() || !static_cast<const QWidget*>(o)->isWindow())
            continue;
        const auto* window = static_cast<const QWidget*>(o);
        return window->windowType() == Qt::Popup ? qobject_cast<QComboBox*>(window->parentWidget())
                                                 : nullptr;
    }
    return nullptr;
}

THelpFile loadHelpFile() {
    if (g_helpFile.isEmpty())
        throw EHelpError("No help file has been set.");
    // A regular file only, read as far as it reached when opened: a FIFO or
    // a device in its place is a help file that cannot be opened.
    QByteArray bytes;
    if (zav::ReadWholeFile(locateHelpFile(g_helpFile), std::numeric_limits<qint64>::max(), bytes) !=
        0)
        throw EHelpError(
            QStringLiteral("Cannot open the help file %1.").arg(g_helpFile).toStdString());
    return THelpFile::parse(QString::fromUtf8(bytes));
}

void showInWindow(const THelpFile& file, const THelpTopic& topic) {
    // While a modal dialog runs, a window of its own is the only one the
    // user can reach: the help window then belongs to that dialog, and
    // takes on the topics shown so far.
    QWidget* modal = QApplication::activeModalWidget();
    if (!g_helpWindow.isNull() && g_helpWindow->parentWidget() != modal) {
        std::vector<THelpTopic> history = g_helpWindow->history();
        const std::size_t index = g_helpWindow->historyIndex();
        delete g_helpWindow.data();
        g_helpWindow = new THelpWindow(modal);
        g_helpWindow->setHistory(file, std::move(history), index);
    }
    if (g_helpWindow.isNull())
        g_helpWindow = new THelpWindow(modal);
    g_helpWindow->showTopic(file, topic);
    g_helpWindow->show();
    g_helpWindow->raise();
}

// Two topics are the same when they have one name and one number.
bool sameTopic(const THelpTopic& a, const THelpTopic& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0 && a.number == b.number;
}

// F1 anywhere in the application; a failed request is shown like any
// other error of a handler.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        // A key press reaches the application's filters twice: first for
        // the window system's window, then for the widget with the focus.
        // Only the second tells which control the help is for.
        if (!watched->isWidgetType())
            return false;
        RunShowingErrors([watched] { HelpForObject(watched); });
        return true;
    }
};

} // namespace

// ---- Help-context numbers ----

void SetHelpContext(QObject* object, std::int32_t number) {
    if (object == nullptr)
        return;
    object->setProperty(kHelpContextProperty, number);
    // The entry of a menu in its parent menu or the menu bar.
    if (auto* menu = qobject_cast<QMenu*>(object))
        menu->menuAction()->setProperty(kHelpContextProperty, number);
}

void ApplyHelpContexts(QObject& root, std::span<const HelpContextRow> rows) {
    // Numbers are properties: giving them makes no object, so the objects
    // are looked up in one index of the window.
    const NamedObjects objects(root);
    for (const HelpContextRow& row : rows)
        SetHelpContext(objects.find<QObject>(QString::fromLatin1(row.control)), row.number);
}

std::int32_t HelpContextOf(const QObject* object) {
    if (object == nullptr)
        return 0;
    const QVariant v = object->property(kHelpContextProperty);
    return v.isValid() ? v.toInt() : 0;
}

std::int32_t EffectiveHelpContext(const QObject* object) {
    // In an open pop-up list the search goes on at its list input.
    if (QComboBox* list = popupListInput(object))
        object = list;
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        if (const std::int32_t number = HelpContextOf(o); number != 0)
            return number;
        // The number search ends at the window.
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow())
            break;
    }
    return 0;
}

// ---- The help window ----

THelpWindow::THelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ZAV - help"));
    const auto stepButton = [this](const char* name, QStyle::StandardPixmap picture) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(style()->standardIcon(picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setEnabled(false);
        return button;
    };
    BackButton = stepButton("HelpBack", QStyle::SP_ArrowBack);
    ForwardButton = stepButton("HelpForward", QStyle::SP_ArrowForward);
    connect(BackButton, &QToolButton::clicked, this, [this] { goBack(); });
    connect(ForwardButton, &QToolButton::clicked, this, [this] { goForward(); });
    Topics = new QListWidget(this);
    Topics->setObjectName(QStringLiteral("HelpTopics"));
    // The list marks the topic shown: whatever moves its mark (a click, a
    // press dragged to another row, the arrow keys, a typed letter) shows
    // the topic marked. The window's own changes of the mark come with the
    // topic they show and are not signalled.
    connect(Topics, &QListWidget::currentRowChanged, this, [this](int row) { showListed(row); });
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("HelpText"));
    Text->setOpenLinks(false);
    // Escape closes the help window, as it closes a dialog.
    auto* close = new QShortcut(QKeySequence(QKeySequence::Cancel), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    auto* steps = new QHBoxLayout;
    steps->addWidget(BackButton);
    steps->addWidget(ForwardButton);
    steps->addStretch();
    // The list keeps the width of its longest title; the text takes the
    // rest of the window.
    auto* body = new QHBoxLayout;
    body->addWidget(Topics, 0);
    body->addWidget(Text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(steps);
    layout->addLayout(body);
    resize(720, 400);
    showLanguage();
}

void THelpWindow::showTopic(const THelpFile& file, const THelpTopic& topic) {
    file_ = file;
    addStep(topic);
    showLanguage();
}

void THelpWindow::addStep(const THelpTopic& topic) {
    if (sameTopic(topic, history_[current_]))
        return;
    // The first topic takes the place of the empty one the window starts
    // with.
    if (history_[current_].name.isEmpty())
        history_.clear();
    else
        history_.resize(current_ + 1);
    history_.push_back(topic);
    current_ = history_.size() - 1;
}

void THelpWindow::setHistory(const THelpFile& file, std::vector<THelpTopic> history,
                             std::size_t index) {
    if (history.empty() || index >= history.size())
        return;
    file_ = file;
    history_ = std::move(history);
    current_ = index;
    showLanguage();
}

void THelpWindow::goBack() {
    if (current_ > 0) {
        --current_;
        showCurrent();
    }
}

void THelpWindow::goForward() {
    if (current_ + 1 < history_.size()) {
        ++current_;
        showCurrent();
    }
}

void THelpWindow::showListed(int row) {
    // The list already holds the file's topics: only the step is new.
    if (row >= 0 && static_cast<std::size_t>(row) < file_.topics().size()) {
        addStep(file_.topics()[static_cast<std::size_t>(row)]);
        showCurrent();
    }
}

void THelpWindow::showLanguage() {
    BackButton->setText(LangText(QStringLiteral("terug"), QStringLiteral("back")));
    ForwardButton->setText(LangText(QStringLiteral("vooruit"), QStringLiteral("forward")));
    // A new caption takes the button's key away: given again after it.
    BackButton->setShortcut(QKeySequence(QKeySequence::Back));
    ForwardButton->setShortcut(QKeySequence(QKeySequence::Forward));
    // The list is as wide as its longest title in either language, so no
    // title is cut off or needs scrolling sideways, and a switch of the
    // language leaves the window's shape as it is. The list's vertical
    // scroll bar and frame come on top of the titles.
    const QSignalBlocker quiet(Topics);
    fillTopics(!Settings.DutchLanguage);
    int titles = Topics->sizeHintForColumn(0);
    fillTopics(Settings.DutchLanguage);
    titles = std::max(titles, Topics->sizeHintForColumn(0));
    const int listWidth = titles + 2 * Topics->frameWidth() +
                          Topics->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Topics);
    Topics->setMinimumWidth(listWidth);
    // A window not yet shown opens wide enough for the text beside the
    // list, as far as the screen has room; one the user sees keeps its size.
    if (!isVisible()) {
        int wide = std::max(width(), listWidth + kTextWidth);
        if (const QScreen* room = screen())
            wide = std::min(wide, room->availableGeometry().width());
        resize(wide, height());
    }
    showCurrent();
}

void THelpWindow::fillTopics(bool dutch) {
    Topics->clear();
    for (const THelpTopic& t : file_.topics())
        Topics->addItem(t.in(dutch).title);
}

void THelpWindow::showCurrent() {
    const THelpTopic& topic = history_[current_];
    const THelpText& shown = topic.in(Settings.DutchLanguage);
    QString html = QStringLiteral("<h3>") + shown.title.toHtmlEscaped() + QStringLiteral("</h3>");
    const QStringList paragraphs = shown.text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    for (const QString& p : paragraphs)
        html += QStringLiteral("<p>") + p.simplified().toHtmlEscaped() + QStringLiteral("</p>");
    Text->setHtml(html);
    // The list marks the topic shown, and brings its row into view.
    const std::vector<THelpTopic>& topics = file_.topics();
    const auto listed = std::find_if(topics.begin(), topics.end(),
                                     [&topic](const THelpTopic& t) { return sameTopic(t, topic); });
    {
        const QSignalBlocker quiet(Topics);
        Topics->setCurrentRow(listed == topics.end() ? -1
                                                     : static_cast<int>(listed - topics.begin()));
    }
    if (QListWidgetItem* marked = Topics->currentItem())
        Topics->scrollToItem(marked);
    BackButton->setEnabled(current_ > 0);
    ForwardButton->setEnabled(current_ + 1 < history_.size());
}

// ---- The application's help ----

void SetApplicationHelpFile(const QString& name) {
    g_helpFile = name;
}

QString ApplicationHelpFile() {
    return g_helpFile;
}

void HelpContext(std::int32_t number) {
    const THelpFile file = loadHelpFile();
    const THelpTopic* topic = file.byNumber(number);
    if (topic == nullptr)
        throw EHelpError(QStringLiteral("Help topic %1 does not exist in the help file %2.")
                             .arg(number)
                             .arg(g_helpFile)
                             .toStdString());
    showInWindow(file, *topic);
}

void HelpJump(const QString& topicName) {
    const THelpFile file = loadHelpFile();
    const THelpTopic* topic = file.byName(topicName);
    if (topic == nullptr)
        throw EHelpError(QStringLiteral("Help topic \"%1\" does not exist in the help file %2.")
                             .arg(topicName, g_helpFile)
                             .toStdString());
    showInWindow(file, *topic);
}

void HelpCommandQuit() {
    if (!g_helpWindow.isNull())
        delete g_helpWindow.data();
}

void HelpLanguageChanged() {
    if (!g_helpWindow.isNull())
        g_helpWindow->showLanguage();
}

THelpWindow* OpenHelpWindow() {
    return g_helpWindow.data();
}

void InstallHelpKey() {
    static HelpKeyFilter* filter = nullptr;
    if (filter != nullptr || qApp == nullptr)
        return;
    filter = new HelpKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

void HelpForObject(const QObject* object) {
    std::int32_t number = 0;
    if (const auto* menu = qobject_cast<const QMenu*>(object))
        number = HelpContextOf(menu->activeAction());
    else if (const auto* bar = qobject_cast<const QMenuBar*>(object))
        number = HelpContextOf(bar->activeAction());
    else
        number = EffectiveHelpContext(object);
    if (number == 0)
        return;
    // An open pop-up list would stay over the help window and keep the
    // keyboard: it closes first.
    if (QComboBox* list = popupListInput(object))
        list->hidePopup();
    HelpContext(number);
}
