/*
 * Turns the character references of page text into forms the HTML parser takes quickly and without
 * complaint. The rewriting walks the text from one '&' to the next and has each classified as
 * kept, replaced by a decimal reference, dropped, or escaped as a plain ampersand. Named
 * references are resolved through a table built on first use, which the public lookup shares.
 * Output is written only once something has to change, so text that needs nothing costs a scan and
 * no copy.
 */
#include "data/api/HtmlCharacterReferences.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace ornivel {

namespace {

// The parser's table: the references of HTML 4 and "apos".
const std::unordered_map<std::string_view, char32_t>& namedReferences()
{
    // A function-local static is built once, on the first call, even with several threads calling.
    // Its keys are views of string literals, which live as long as the program, so no key can
    // dangle.
    static const std::unordered_map<std::string_view, char32_t> table = [] {
        std::unordered_map<std::string_view, char32_t> names{
            {"quot", 34}, {"amp", 38}, {"apos", 39}, {"lt", 60}, {"gt", 62},
            {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376}, {"fnof", 402},
            {"circ", 710}, {"tilde", 732},
            {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917}, {"Zeta", 918}, {"Eta", 919},
            {"Theta", 920}, {"Iota", 921}, {"Kappa", 922}, {"Lambda", 923}, {"Mu", 924}, {"Nu", 925}, {"Xi", 926},
            {"Omicron", 927}, {"Pi", 928}, {"Rho", 929}, {"Sigma", 931}, {"Tau", 932}, {"Upsilon", 933}, {"Phi", 934},
            {"Chi", 935}, {"Psi", 936}, {"Omega", 937},
            {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948}, {"epsilon", 949}, {"zeta", 950}, {"eta", 951},
            {"theta", 952}, {"iota", 953}, {"kappa", 954}, {"lambda", 955}, {"mu", 956}, {"nu", 957}, {"xi", 958},
            {"omicron", 959}, {"pi", 960}, {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964}, {"upsilon", 965},
            {"phi", 966}, {"chi", 967}, {"psi", 968}, {"omega", 969}, {"thetasym", 977}, {"upsih", 978}, {"piv", 982},
            {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206}, {"rlm", 8207},
            {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218}, {"ldquo", 8220},
            {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226}, {"hellip", 8230},
            {"permil", 8240}, {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249}, {"rsaquo", 8250}, {"oline", 8254},
            {"frasl", 8260}, {"euro", 8364}, {"image", 8465}, {"weierp", 8472}, {"real", 8476}, {"trade", 8482},
            {"alefsym", 8501}, {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595}, {"harr", 8596},
            {"crarr", 8629}, {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660},
            {"forall", 8704}, {"part", 8706}, {"exist", 8707}, {"empty", 8709}, {"nabla", 8711}, {"isin", 8712},
            {"notin", 8713}, {"ni", 8715}, {"prod", 8719}, {"sum", 8721}, {"minus", 8722}, {"lowast", 8727},
            {"radic", 8730}, {"prop", 8733}, {"infin", 8734}, {"ang", 8736}, {"and", 8743}, {"or", 8744}, {"cap", 8745},
            {"cup", 8746}, {"int", 8747}, {"there4", 8756}, {"sim", 8764}, {"cong", 8773}, {"asymp", 8776}, {"ne", 8800},
            {"equiv", 8801}, {"le", 8804}, {"ge", 8805}, {"sub", 8834}, {"sup", 8835}, {"nsub", 8836}, {"sube", 8838},
            {"supe", 8839}, {"oplus", 8853}, {"otimes", 8855}, {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968},
            {"rceil", 8969}, {"lfloor", 8970}, {"rfloor", 8971}, {"lang", 9001}, {"rang", 9002}, {"loz", 9674},
            {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829}, {"diams", 9830},
        };
        // Latin-1, in the order of its code points from 160.
        static const char* const latin1[] = {
            "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo", "not",
            "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot", "cedil", "sup1",
            "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc", "Atilde", "Auml",
            "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH",
            "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc",
            "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil",
            "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve", "oacute",
            "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};
        // A name's position in latin1 decides its code point: "nbsp" at index 0 gets 160, "copy"
        // at index 9 gets 169, and "yuml", the last of the 96, gets 255. Inserting, removing or
        // moving a name would shift those after it.
        char32_t code = 160;
        for (const char* name : latin1) names.emplace(name, code++);
        return names;
    }();
    return table;
}

// Leaves out 0, most control codes, the surrogates 0xD800 to 0xDFFF, 0xFFFE and 0xFFFF, and
// whatever lies beyond 0x10FFFF. Values that stopped growing in readReference are above that limit
// and so fail here too.
bool isCharacter(long value)
{
    return value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF)
        || (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
}

// Plain range checks, independent of the locale; the bytes of a multi-byte UTF-8 character match
// none of them and so end a name.
bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Returns -1 for a character that is no digit of the base, which ends the digit loop in
// readReference: 'a' gives 10 in hexadecimal but -1 in decimal.
int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A reference as the parser reads it without complaint, or nothing where it reads it so already.
// The first names of its table it finds at once; the others it searches the table for.
struct Reference {
    // At least one past the '&' in every result readReference returns, so the scan in rewrite
    // always moves forward.
    std::size_t end = 0;        // where the text goes on
    std::optional<long> value = std::nullopt; // the code point to write as "&#<decimal>;", when rewritten
    bool rewritten = false;     // written as value (none: dropped, as the parser drops it)
    bool ampersand = false;     // the '&' alone, rewritten as "&amp;"
};

// Expects text[at] to be the '&'. It only classifies and never writes; rewrite acts on the answer.
// A result with nothing but end set means the reference stays as it stands.
Reference readReference(std::string_view text, std::size_t at)
{
    std::size_t next = at + 1;
    if (next < text.size() && text[next] == '#') {
        // As the parser reads it: digits up to a ';' or the first other character; the value
        // stops growing past the last code point; a ';' that ends it is taken.
        ++next;
        const bool hex = next < text.size() && (text[next] == 'x' || text[next] == 'X');
        if (hex) ++next;
        const std::size_t digits = next;
        long value = 0;
        // The limit is tested before each step, so the largest value multiplied is 0x10FFFF; times
        // 16 plus 15 that is 0x10FFFFFF, which fits a 32-bit long. Further digits are still
        // consumed, so they do not remain behind as text.
        for (int digit; next < text.size() && (digit = digitValue(text[next], hex)) >= 0; ++next)
            if (value < 0x110000) value = value * (hex ? 16 : 10) + digit;
        const bool closed = next < text.size() && text[next] == ';';
        if (closed) ++next;
        // Without digits the value is still 0, which is no character: "&#;" is dropped whole,
        // while "&#z" loses "&#" and keeps the "z".
        if (!isCharacter(value)) return {next, std::nullopt, true};
        // For "&#65;" digits points at the '6' and next lies past the ';', a difference of 3. A
        // closed hexadecimal reference such as "&#x41;" is kept in the same way.
        if (closed && next - digits > 1) return {next}; // read without complaint as it is
        // Only the ';' is lacking here: "&#x41 b" gives 4 * 16 + 1 = 65 and becomes "&#65; b".
        return {next, value, true};
    }
    std::size_t end = next;
    while (end < text.size() && isAsciiAlnum(text[end])) ++end;
    // A name counts only when a ';' closes it; "&copy 1" therefore ends up as "&amp;copy 1".
    if (end < text.size() && text[end] == ';') {
        const std::string_view name = text.substr(next, end - next);
        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") return {end + 1};
        // An unknown or empty name gives 0 and falls through to the lone '&' below, while "&copy;"
        // becomes "&#169;".
        if (const char32_t code = HtmlCharacterReferences::named(name)) return {end + 1, long(code), true};
    }
    // Goes on right after the '&', not after the name, so the following characters are copied
    // unchanged: "&foo;" becomes "&amp;foo;".
    return {next, std::nullopt, true, true};
}

} // namespace

// Case matters: "dagger" gives 8224 and "Dagger" 8225. No entry has the code 0, so 0 can stand for
// a name not found.
char32_t HtmlCharacterReferences::named(std::string_view name)
{
    const auto& table = namedReferences();
    const auto it = table.find(name);
    return it == table.end() ? 0 : it->second;
}

// The text must not be a view into out, which is cleared before the text has been copied. When the
// result is false, out is left as it was. In "a&copy;b&amp;c" the first reference writes "a&#169;"
// and sets copied to 7; the second is kept, so copied stays, and the final append adds "b&amp;c".
bool HtmlCharacterReferences::rewrite(std::string_view text, std::string& out)
{
    bool changed = false;
    std::size_t copied = 0;
    for (std::size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp)) {
        const Reference reference = readReference(text, amp);
        if (reference.rewritten) {
            if (!changed) out.clear();
            changed = true;
            out.append(text.substr(copied, amp - copied));
            // A dropped reference appends nothing; it vanishes because copied moves past it.
            if (reference.ampersand) out += "&amp;";
            else if (reference.value) out += "&#" + std::to_string(*reference.value) + ';';
            copied = reference.end;
        }
        amp = reference.end;
    }
    if (changed) out.append(text.substr(copied));
    return changed;
}

} // namespace ornivel
