#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <optional>

class QWidget;

// How the launcher's pieces tell their ancestors about their geometry: the footer's
// Preferences button (which places the preferences popover), the frames of the shortcut tiles
// (which the arrow keys walk) and the tops of the application list's sections. One instance
// per launcher view, on the main thread.
class LayoutChannels : public QObject {
    Q_OBJECT
public:
    using Frames = QHash<QString, QRectF>;
    using Offsets = QHash<QString, double>;
    // By shortcut identifier: a layout of 100,000 tiles reports without writing out as many
    // identifier texts.
    using TileFrames = QHash<QUuid, QRectF>;

    // Several reports combine: a key reported twice keeps the later report.
    template<typename Map> static Map merged(Map earlier, const Map& later)
    {
        for (auto it = later.cbegin(); it != later.cend(); ++it)
            earlier.insert(it.key(), it.value());
        return earlier;
    }

    explicit LayoutChannels(QObject* parent = nullptr);

    // The Preferences button: the later report wins when it is present, else the earlier
    // one stays. Its bounds follow the widget as it moves, resizes, shows and hides.
    void reportPreferencesButton(QWidget* button);
    QWidget* preferencesButton() const { return m_preferencesButton; }
    // The button's bounds in `target`'s coordinates; none while it is gone or hidden.
    std::optional<QRectF> preferencesButtonRect(const QWidget* target) const;

    // Replaces the tile frames with one layout's report: every tile of the groups panel in its
    // scrolling content's coordinates (y down), which differ from the launcher's by a shift
    // alone, all the arrow keys compare; so a scroll step reports nothing.
    void reportPinTileFrames(const TileFrames& frames);
    const TileFrames& pinTileFrames() const { return m_pinTileFrames; }

    void reportSectionOffsets(const Offsets& offsets);
    const Offsets& sectionOffsets() const { return m_sectionOffsets; }

signals:
    void preferencesButtonChanged();
    void pinTileFramesChanged(const LayoutChannels::TileFrames& frames);
    void sectionOffsetsChanged(const LayoutChannels::Offsets& offsets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_preferencesButton;
    TileFrames m_pinTileFrames;
    Offsets m_sectionOffsets;
};
