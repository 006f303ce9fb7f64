/*
 * Gives language codes their Swedish names and finds the installed voice for the language a word
 * list states. Codes are first brought to one form, which the name table, the duplicate check and
 * the comparison with the default language all rely on. The list of languages is built afresh from
 * the synthesiser's voices on each call. A word list's locale is matched by code; without one, its
 * language name is searched for in that list, so the names in the table decide matches as well as
 * what is shown.
 */
#include "speechlanguages.h"

#include "speechsynthesis.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

// espeak-ng's language codes with their Swedish names; the codes of its regional voices that
// have a name of their own in Swedish are here too.
const QHash<QString, QString> &swedishNames()
{
    // Built on the first call and kept, so a reference to it can be returned. Keys must be in the
    // form normalCode() gives, lower case with hyphens, or no lookup finds them. Names need not be
    // unique: "nb" and "no" are both "norska".
    static const QHash<QString, QString> names = {
        {"af", "afrikaans"},
        {"am", "amhariska"},
        {"an", "aragonska"},
        {"ar", "arabiska"},
        {"as", "assamesiska"},
        {"az", "azerbajdzjanska"},
        {"ba", "basjkiriska"},
        {"be", "belarusiska"},
        {"bg", "bulgariska"},
        {"bn", "bengali"},
        {"bs", "bosniska"},
        {"ca", "katalanska"},
        {"cmn", "mandarin"},
        {"cs", "tjeckiska"},
        {"cy", "walesiska"},
        {"da", "danska"},
        {"de", "tyska"},
        {"el", "grekiska"},
        {"en", "engelska"},
        {"en-us", "amerikansk engelska"},
        {"en-gb", "engelska"},
        {"en-gb-scotland", "skotsk engelska"},
        {"en-029", "karibisk engelska"},
        {"eo", "esperanto"},
        {"es", "spanska"},
        {"es-419", "latinamerikansk spanska"},
        {"et", "estniska"},
        {"eu", "baskiska"},
        {"fa", "persiska"},
        {"fi", "finska"},
        {"fo", "färöiska"},
        {"fr", "franska"},
        {"fr-fr", "franska"},
        {"fr-be", "belgisk franska"},
        {"fr-ch", "schweizisk franska"},
        {"ga", "iriska"},
        {"gd", "skotsk gäliska"},
        {"gn", "guaraní"},
        {"grc", "forngrekiska"},
        {"gu", "gujarati"},
        {"he", "hebreiska"},
        {"hi", "hindi"},
        {"hr", "kroatiska"},
        {"ht", "haitisk kreol"},
        {"hu", "ungerska"},
        {"hy", "armeniska"},
        {"ia", "interlingua"},
        {"id", "indonesiska"},
        {"is", "isländska"},
        {"it", "italienska"},
        {"ja", "japanska"},
        {"ka", "georgiska"},
        {"kk", "kazakiska"},
        {"kl", "grönländska"},
        {"kn", "kannada"},
        {"ko", "koreanska"},
        {"ku", "kurdiska"},
        {"ky", "kirgiziska"},
        {"la", "latin"},
        {"lb", "luxemburgska"},
        {"lt", "litauiska"},
        {"lv", "lettiska"},
        {"mi", "maori"},
        {"mk", "makedonska"},
        {"ml", "malayalam"},
        {"mr", "marathi"},
        {"ms", "malajiska"},
        {"mt", "maltesiska"},
        {"my", "burmesiska"},
        {"nb", "norska"},
        {"ne", "nepalesiska"},
        {"nl", "nederländska"},
        {"no", "norska"},
        {"om", "oromo"},
        {"or", "oriya"},
        {"pa", "punjabi"},
        {"pl", "polska"},
        {"pt", "portugisiska"},
        {"pt-br", "brasiliansk portugisiska"},
        {"pt-pt", "portugisiska"},
        {"qu", "quechua"},
        {"ro", "rumänska"},
        {"ru", "ryska"},
        {"sd", "sindhi"},
        {"si", "singalesiska"},
        {"sk", "slovakiska"},
        {"sl", "slovenska"},
        {"sq", "albanska"},
        {"sr", "serbiska"},
        {"sv", "svenska"},
        {"sw", "swahili"},
        {"ta", "tamil"},
        {"te", "telugu"},
        {"th", "thailändska"},
        {"tn", "tswana"},
        {"tr", "turkiska"},
        {"tt", "tatariska"},
        {"ug", "uiguriska"},
        {"uk", "ukrainska"},
        {"ur", "urdu"},
        {"uz", "uzbekiska"},
        {"vi", "vietnamesiska"},
        {"yue", "kantonesiska"},
        {"zh", "kinesiska"},
        {"bpy", "bishnupriya manipuri"},
        {"chr", "cherokesiska"},
        {"cv", "tjuvasjiska"},
        {"hak", "hakka"},
        {"haw", "hawaiiska"},
        {"hyw", "västarmeniska"},
        {"io", "ido"},
        {"jbo", "lojban"},
        {"kok", "konkani"},
        {"lfn", "lingua franca nova"},
        {"ltg", "lettgalliska"},
        {"nci", "klassisk nahuatl"},
        {"nog", "nogajiska"},
        {"pap", "papiamento"},
        {"piqd", "klingonska"},
        {"py", "pyash"},
        {"qdb", "belta"},
        {"quc", "quiché"},
        {"qya", "quenya"},
        {"shn", "shan"},
        {"sjn", "sindarin"},
        {"smj", "lulesamiska"},
        {"tk", "turkmeniska"},
    };
    return names;
}

// "de_DE", "DE-de" and "de-de" are one code to espeak-ng.
QString normalCode(const QString &code)
{
    return code.trimmed().toLower().replace(u'_', u'-');
}

} // namespace

QString swedishLanguageName(const QString &code)
{
    const QString normal = normalCode(code);
    const QHash<QString, QString> &names = swedishNames();
    if (const auto own = names.constFind(normal); own != names.cend())
        return *own;
    // Only the part before the first hyphen is tried, not each shorter form in turn: "en-gb-x-rp"
    // goes straight to "en", and "de-at" becomes "tyska (de-at)". For a code without a hyphen this
    // is the same lookup again, which finds nothing, so the code itself is returned.
    const QString base = normal.section(u'-', 0, 0);
    if (const auto family = names.constFind(base); family != names.cend())
        return QStringLiteral("%1 (%2)").arg(*family, normal);
    return normal;
}

QList<SpeechLanguage> installedSpeechLanguages()
{
    QList<SpeechLanguage> languages;
    for (const QString &code : installedVoiceLanguages()) {
        const QString normal = normalCode(code);
        // Several voices can name the same language first; it is listed once, at the first voice
        // that has it.
        const bool listed = std::any_of(languages.cbegin(), languages.cend(),
                                        [&](const SpeechLanguage &l) { return l.code == normal; });
        if (!listed)
            languages.append({normal, swedishLanguageName(normal)});
    }
    // Swedish puts å, ä and ö after z, so "färöiska" comes after "franska"; the rules of many
    // other languages would sort ä with a.
    QCollator swedishOrder{QLocale(QLocale::Swedish, QLocale::Sweden)};
    std::sort(languages.begin(), languages.end(),
              [&](const SpeechLanguage &a, const SpeechLanguage &b) {
                  // The default language goes before the others whatever its name. When both sides
                  // or neither are the default, the names decide, so an element never sorts before
                  // itself, as std::sort requires.
                  const bool aSwedish = a.code == defaultSpeechLanguage;
                  const bool bSwedish = b.code == defaultSpeechLanguage;
                  if (aSwedish != bSwedish)
                      return aSwedish;
                  return swedishOrder.compare(a.name, b.name) < 0;
              });
    // After the sort the default can only be first, so looking at the first element is enough. It
    // is added when no voice lists it, and the result is therefore never empty.
    if (languages.isEmpty() || languages.first().code != defaultSpeechLanguage)
        languages.prepend({defaultSpeechLanguage, swedishLanguageName(defaultSpeechLanguage)});
    return languages;
}

QString speechLanguageFor(const QString &locale, const QString &name)
{
    const QString code = normalCode(locale);
    // A locale settles the matter: if no voice speaks it the answer is empty, and the name is not
    // tried.
    if (!code.isEmpty()) {
        const QString spoken = voiceLanguageFor(code);
        // A regional code without a voice falls back to its language: "de_AT" arrives here as
        // "de-at", and if that finds nothing "de" is asked for. A code without a hyphen has
        // nothing shorter to try.
        return spoken.isEmpty() && code.contains(u'-') ? voiceLanguageFor(code.section(u'-', 0, 0))
                                                       : spoken;
    }
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    const QList<SpeechLanguage> installed = installedSpeechLanguages();
    for (const SpeechLanguage &language : installed) {
        // Swedish names are compared first, over the whole list, before any English one.
        // "Engelska" matches "en-gb", whose name in the table is plain "engelska", but not
        // "en-us", which is "amerikansk engelska".
        if (language.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return language.code;
    }
    // A name in English, as KWordQuiz writes it ("German"), is Qt's name of the language.
    for (const SpeechLanguage &language : installed) {
        // Qt is asked about the language without its region, so "en-us" is compared as "English".
        // The answer is then the voice that speaks "en" best, not whichever regional voice
        // happened to come first in the list.
        const QString base = language.code.section(u'-', 0, 0);
        const QLocale::Language known = QLocale::codeToLanguage(base);
        // AnyLanguage is Qt's answer for a code it does not know; its text names no language and
        // must not be compared with the wanted name.
        if (known != QLocale::AnyLanguage
            && QLocale::languageToString(known).compare(wanted, Qt::CaseInsensitive) == 0)
            return voiceLanguageFor(base);
    }
    return {};
}

QString importedSpeechLanguage(const WordListTable &table, const ImportChoice &choice,
                               const WordListImport &import)
{
    // Other kinds of word list leave the choice of language alone, and so does an import that
    // brought in no words.
    if (table.kind != WordListKind::Kvtml || import.records.isEmpty())
        return {};
    // Locale and name are both taken from the column chosen for the words, not from the one with
    // their translations. If both are empty, the result is empty too.
    return speechLanguageFor(table.locales.value(choice.wordColumn),
                             table.languages.value(choice.wordColumn));
}
