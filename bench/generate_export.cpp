// Writes a large export for the benchmark, the same bytes for the same
// arguments on every machine:
//
//   generate_export LINES COLUMNS OUTPUT [SEED]
//
// LINES data lines follow the header. Every value is quoted, lines end in
// CR LF, the text is Mac Roman with umlauts, and about one line in ten has
// the bank code "00000000". With 10 columns a line takes about 107 bytes.
// With more columns the ten named columns are spread over the line and the
// others ("Feld<n>") hold short values, so that the columns the conversion
// needs are found far apart.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: tiny, and unlike the standard distributions it gives the same
// numbers with every compiler.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t state_;
};

// The word lists below are written in UTF-8 for readability; the export
// holds them in Mac Roman.
std::string toMacRoman(std::string_view utf8)
{
    struct Umlaut {
        std::string_view utf8;
        char macRoman;
    };
    static constexpr std::array<Umlaut, 7> kUmlauts = {{
        {"ä", '\x8A'}, {"ö", '\x9A'}, {"ü", '\x9F'}, {"ß", '\xA7'},
        {"Ä", '\x80'}, {"Ö", '\x85'}, {"Ü", '\x86'},
    }};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        bool replaced = false;
        for (const Umlaut& u : kUmlauts) {
            if (utf8.substr(i, u.utf8.size()) == u.utf8) {
                out += u.macRoman;
                i += u.utf8.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += utf8[i++];
    }
    return out;
}

template <std::size_t N>
std::vector<std::string> macRoman(const std::array<std::string_view, N>& words)
{
    std::vector<std::string> out;
    for (const std::string_view w : words)
        out.push_back(toMacRoman(w));
    return out;
}

const std::array<std::string_view, 2> kAnreden = {"Herr", "Frau"};
const std::array<std::string_view, 12> kVornamen = {
    "Jürgen", "Anna", "Käthe", "Lukas", "Sören", "Marie",
    "Björn",  "Jörg", "Uwe",   "Lea",   "Günter", "Sophie"};
const std::array<std::string_view, 16> kNachnamen = {
    "Müller",  "Schäfer", "Köhler", "Weiß",  "Groß",    "Schröder", "Bäcker",  "Krüger",
    "Schmidt", "Fischer", "Becker", "Jäger", "Hoffmann", "Öztürk",  "Übelhör", "Wagner"};
const std::array<std::string_view, 12> kStrassen = {
    "Hauptstraße", "Bahnhofstr.", "Gartenweg",    "Mühlenweg",  "Lindenallee", "Schloßplatz",
    "Am Bärenhof", "Kirchgasse",  "Rosenstraße", "Ölmühle",    "Brückenstr.", "Ährenfeld"};
const std::array<std::string_view, 12> kOrte = {
    "München", "Köln",   "Düsseldorf", "Lübeck", "Nürnberg", "Würzburg",
    "Gießen",  "Bremen", "Essen",      "Jena",   "Görlitz",  "Tübingen"};
const std::array<std::string_view, 8> kKommentare = {
    "",  "",         "Stammkunde",       "Lastschrift monatlich", "Rückfrage nötig",
    "", "Grüße an Frau Ähnlich", "Überweisung"};
const std::array<std::string_view, 10> kNamedColumns = {
    "Anrede", "Vorname", "Nachname", "Strasse",     "PLZ",
    "Ort",    "Telefon", "BLZ",      "Kontonummer", "Kommentar"};

std::string digits(Random& random, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += static_cast<char>('0' + random.below(10));
    return out;
}

struct Words {
    std::vector<std::string> vornamen = macRoman(kVornamen);
    std::vector<std::string> nachnamen = macRoman(kNachnamen);
    std::vector<std::string> strassen = macRoman(kStrassen);
    std::vector<std::string> orte = macRoman(kOrte);
    std::vector<std::string> kommentare = macRoman(kKommentare);
};

template <typename List>
const auto& pick(Random& random, const List& items)
{
    return items[random.below(items.size())];
}

std::string namedValue(std::size_t column, Random& random, const Words& words)
{
    switch (column) {
    case 0: return std::string(pick(random, kAnreden));
    case 1: return pick(random, words.vornamen);
    case 2: return pick(random, words.nachnamen);
    case 3: return pick(random, words.strassen) + ' ' + std::to_string(1 + random.below(120));
    case 4: return digits(random, 5);
    case 5: return pick(random, words.orte);
    case 6: {
        std::string phone = digits(random, 4);
        phone[0] = '0';
        return phone + '/' + digits(random, 4);
    }
    case 7: return random.below(10) == 0 ? "00000000" : digits(random, 8);
    case 8: return digits(random, 10);
    default: return pick(random, words.kommentare);
    }
}

// Column c holds named column k when it is the k-th of ten evenly spread
// places; -1 for the filler columns.
int namedAt(std::size_t c, std::size_t columns)
{
    if (columns <= kNamedColumns.size())
        return static_cast<int>(c);
    const std::size_t step = columns / kNamedColumns.size();
    return c % step == step - 1 ? static_cast<int>(c / step) : -1;
}

void appendQuoted(std::string& line, std::string_view value)
{
    line += '"';
    line += value;
    line += '"';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: generate_export LINES COLUMNS OUTPUT [SEED]\n");
        return 2;
    }
    const long long lines = std::atoll(argv[1]);
    const long long columnArg = std::atoll(argv[2]);
    if (lines < 0 || columnArg < 1 || columnArg > 10'000'000) {
        std::fprintf(stderr, "generate_export: LINES must be >= 0 and COLUMNS >= 1\n");
        return 2;
    }
    const auto columns = static_cast<std::size_t>(columnArg);
    Random random(argc == 5 ? std::strtoull(argv[4], nullptr, 10) : 1);
    const Words words;

    std::FILE* out = std::fopen(argv[3], "wb");
    if (!out) {
        std::perror(argv[3]);
        return 1;
    }
    std::string line;
    for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0)
            line += ';';
        const int named = namedAt(c, columns);
        appendQuoted(line, named >= 0 && named < static_cast<int>(kNamedColumns.size())
                               ? std::string(kNamedColumns[static_cast<std::size_t>(named)])
                               : "Feld" + std::to_string(c + 1));
    }
    line += "\r\n";
    for (long long n = 0; n < lines; ++n) {
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0)
                line += ';';
            const int named = namedAt(c, columns);
            if (named >= 0 && named < static_cast<int>(kNamedColumns.size()))
                appendQuoted(line, namedValue(static_cast<std::size_t>(named), random, words));
            else
                appendQuoted(line, std::string_view("xyz", random.below(4)));
        }
        line += "\r\n";
        if (line.size() >= (std::size_t{1} << 20)) {
            std::fwrite(line.data(), 1, line.size(), out);
            line.clear();
        }
    }
    std::fwrite(line.data(), 1, line.size(), out);
    if (std::fclose(out) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
