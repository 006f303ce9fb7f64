// The languages spoken words can be made in: the voices of espeak-ng installed on this computer,
// named in Swedish for the teacher, and the voice that suits the language a word list names.
#pragma once

#include "wordlistimport.h"

#include <QList>
#include <QString>
#include <QStringList>

// Exercises are spoken in Swedish unless the teacher chooses otherwise.
inline const QString defaultSpeechLanguage = QStringLiteral("sv");

struct SpeechLanguage
{
    QString code; // espeak-ng's name of the language: "sv", "de", "en-us"
    QString name; // in Swedish: "svenska", "tyska", "amerikansk engelska"
    bool operator==(const SpeechLanguage &) const = default;
};

// The Swedish name of a language code; a code without one of its own is named by the language
// it belongs to with the code beside it ("engelska (en-gb-x-rp)"), or by the code alone.
QString swedishLanguageName(const QString &code);

// The languages of the installed voices, Swedish first and the rest in Swedish alphabetical
// order of their names. Only Swedish when the synthesiser is unavailable.
QList<SpeechLanguage> installedSpeechLanguages();

// The installed language that a word list's language stands for: its locale ("de", "de_DE",
// "en", "pt-BR") or, without one, its name in Swedish or English ("Tyska", "German"). Empty when
// no installed voice speaks it.
QString speechLanguageFor(const QString &locale, const QString &name);

// The language the imported words are spoken in: for a KVTML file whose word column names its
// language, the language of the installed voice that speaks it; empty when the file names none,
// no voice speaks it or no word came in.
QString importedSpeechLanguage(const WordListTable &table, const ImportChoice &choice,
                               const WordListImport &import);
