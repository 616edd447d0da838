#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QString>

// Collects what one logging category writes while it lives; everything else goes on to the
// handler that was installed before. One capture at a time, main thread.
class LogCapture {
public:
    struct Line {
        QtMsgType type;
        QString text;
        friend bool operator==(const Line&, const Line&) = default;
    };

    explicit LogCapture(const QLoggingCategory& category) : m_category(category.categoryName())
    {
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QList<Line>& lines() const { return m_lines; }

private:
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        LogCapture* capture = current();
        if (capture && context.category && capture->m_category == context.category) {
            capture->m_lines.append({type, text});
            return;
        }
        if (capture && capture->m_previous)
            capture->m_previous(type, context, text);
    }

    QByteArray m_category;
    QtMessageHandler m_previous = nullptr;
    QList<Line> m_lines;
};
