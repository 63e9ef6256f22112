// Our stand-in for the outside configuration library: a small settings
// store per key, kept as an INI file in $XDG_CONFIG_HOME/Zav/ (else
// ~/.config/Zav/), read and written by QSettings itself; no scratch space
// is used. Texts are UTF-8. Something at the file's name that is no regular
// file (a FIFO, a directory, a device, a link to one of these or to
// nothing), or a file larger than Registry_MaxFileBytes, is neither read
// nor replaced: the values then have their defaults. So is a store that may
// hold one of QSettings' binary forms (Registry_MayHoldBinaryForms). A link to a regular
// file is read and written: the file it points to is replaced, the link
// stays.
#pragma once

#include <string>

#define ZAV1_API __attribute__((visibility("default")))

// Opens the store of `key` (the system always uses "Zav"); the reads and
// writes that follow refer to it until Close_Registry.
ZAV1_API void Open_Registry(const std::string& key);
// The stored value, or `def` when none is stored; a default that is returned
// is also stored, so every deliverable sees the same value from then on.
ZAV1_API bool Read_Registry_Bool(const std::string& section, const std::string& name, bool def);
ZAV1_API std::string Read_Registry_String(const std::string& section, const std::string& name,
                                          const std::string& def);
ZAV1_API void Write_Registry_Bool(const std::string& section, const std::string& name, bool value);
ZAV1_API void Write_Registry_String(const std::string& section, const std::string& name,
                                    const std::string& value);
// Writes what changed to disk and ends the use of the opened key. Writing
// goes through QSettings' sync: under its lock file beside the store, the
// store is read again when another process changed it, so values stored
// there meanwhile and not set here are kept, and replaced at once. A lock
// file that another process holds is waited for a short while only: the
// writing is then refused. The store is replaced only where the user may
// write it, and only by a new content that reads back with every value as
// set, is no larger than Registry_MaxFileBytes and reached the disk whole.
// Returns false when what changed could not be stored; the old file then
// stays as it was.
ZAV1_API bool Close_Registry();

// The largest store file that is read, and so the largest that is written.
inline constexpr long long Registry_MaxFileBytes = 64 * 1024;

// Whether a store holding `bytes` may hold a value in one of QSettings'
// binary forms ("@Variant(...)", "@DateTime(...)"), spelled out or through
// escapes and quotes. QSettings decodes these with QDataStream when it reads
// the store, and a length in them can make it ask for gigabytes; the
// deliverables never store them (their values are a Boolean and a text,
// which QSettings writes as text). Such a store is neither read nor
// replaced, like one larger than Registry_MaxFileBytes. Errs on the side of
// "may".
ZAV1_API bool Registry_MayHoldBinaryForms(const std::string& bytes);

// The file that holds the store of `key`.
ZAV1_API std::string Registry_FileName(const std::string& key);
