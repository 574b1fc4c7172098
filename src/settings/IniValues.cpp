/*
 * Reads and writes the settings page's values in the INI file through IniReadWrite, one call per
 * key, all keys in section kIniSection. loadIniValues reads every key and may write DexarCod back;
 * saveIniValues writes the keys one after another.
 */
#include "IniValues.h"

#include "IniFile.h"
#include "SettingsFiles.h"

namespace norvan::settings {

namespace {

QString readKey(const QString& iniPath, const char* key) {
    return IniReadWrite(iniPath, QString::fromLatin1(kIniSection), QString::fromLatin1(key), {},
                        IniAccess::Read);
}

bool readSwitch(const QString& iniPath, const char* key) {
    // Text that is not a whole number, for example "yes", gives 0 from toInt and so reads as off,
    // just like a missing key.
    return readKey(iniPath, key).toInt() != 0;
}

void writeKey(const QString& iniPath, const char* key, const QString& value) {
    IniReadWrite(iniPath, QString::fromLatin1(kIniSection), QString::fromLatin1(key), value,
                 IniAccess::Write);
}

void writeSwitch(const QString& iniPath, const char* key, bool on) {
    writeKey(iniPath, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

IniValues loadIniValues(const QString& iniPath) {
    IniValues values{.sleep = readKey(iniPath, kIniSleepKey),
                     .interval = readKey(iniPath, kIniIntervalKey),
                     .dexarCod = readKey(iniPath, kIniDexarCodKey),
                     .batch = readSwitch(iniPath, kIniBatchKey),
                     .skipUnchanged = readSwitch(iniPath, kIniSkipUnchangedKey)};
    // The default is written back so that the next load finds "0" in the file instead of an empty
    // key again.
    if (values.dexarCod.isEmpty()) {
        values.dexarCod = QStringLiteral("0");
        writeKey(iniPath, kIniDexarCodKey, values.dexarCod);
    }
    return values;
}

void saveIniValues(const QString& iniPath, const IniValues& values) {
    writeKey(iniPath, kIniSleepKey, values.sleep);
    writeKey(iniPath, kIniIntervalKey, values.interval);
    writeKey(iniPath, kIniDexarCodKey, values.dexarCod);
    writeSwitch(iniPath, kIniBatchKey, values.batch);
    writeSwitch(iniPath, kIniSkipUnchangedKey, values.skipUnchanged);
}

}  // namespace norvan::settings
