// drag_source X Y URL...: a small window at X, Y of the screen that, pressed, drags the URLs to
// wherever the pointer goes, as a file manager drags files: the URL list and the same locations
// as lines of text. The end-to-end tests drop what it drags on the launcher from outside.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWidget>

namespace {

class Source : public QWidget {
public:
    explicit Source(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("Drag source"));
        setFixedSize(120, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(40, 140, 90)); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        QStringList lines;
        for (const QUrl& url : std::as_const(m_urls))
            lines.append(url.toString(QUrl::FullyEncoded));
        auto* mime = new QMimeData;
        mime->setUrls(m_urls);
        mime->setText(lines.join(QStringLiteral("\r\n")));
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4)
        return 2;
    QList<QUrl> urls;
    for (qsizetype i = 3; i < arguments.size(); ++i)
        urls.append(QUrl(arguments.at(i)));
    Source source(urls);
    source.move(arguments.at(1).toInt(), arguments.at(2).toInt());
    source.show();
    return QApplication::exec();
}
