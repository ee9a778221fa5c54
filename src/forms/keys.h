#pragma once

#include <QSet>
#include <QtGlobal>

#include <optional>

class QKeyEvent;

namespace forms {

// Which keys are down, from the presses and releases the application sees,
// so that a command can run once each time its key goes down. A held key
// repeats: on Windows as presses flagged as repeats; under X as a release
// and a press at the same instant, which Qt flags only when it finds the two
// waiting together, and often does not.
class HeldKeys
{
public:
    // Whether this press is its key going down, not a repeat of a key that
    // is down already: one held here, in another of the application's
    // windows, or since before the application had the keyboard. Asked
    // again about the same press, as it goes to each parent in turn, it
    // answers the same.
    bool isNewPress(const QKeyEvent &press);
    void release(const QKeyEvent &release);
    // Every key up: where the releases went, the application did not see them.
    void clear();

private:
    // The key on the keyboard, by the platform's code for it: its Qt key
    // changes with the modifiers held (1 and !) between press and release.
    using Key = quint32;

    struct Press {
        Key key;
        quint64 time;
        bool flagged;
        bool isNew;
    };
    struct Release {
        Key key;
        quint64 time;
    };

    QSet<Key> m_down;
    std::optional<Press> m_lastPress;
    std::optional<Release> m_lastRelease;
};

// Watches the application's keys, once per application: a shortcut (a menu
// command's, an access key) acts when its key goes down and not again until
// the key has come up, unless its action or shortcut asks for repeats.
void trackHeldKeys();

// Whether the press being handled is its key going down (see HeldKeys).
// Before trackHeldKeys(), whether Qt flags it as no repeat.
bool isNewPress(const QKeyEvent &press);

} // namespace forms
