#pragma once
// Cuts a rich-text document into pieces the text box can take one after the
// other, so a large document shows its first screen at once and the window
// answers while the rest goes in. Each piece is a whole document of its own:
// the original's font, colour and style tables, the formatting in force where
// the piece begins, then whole paragraphs of the original. Pieces end only
// after a paragraph mark outside any table, at the document's own level, so
// groups never straddle two pieces.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class TRichTextPieces {
  public:
    // The document must outlive this object.
    explicit TRichTextPieces(std::string_view rtf) : rtf_(rtf) {}

    // The next piece: at least minBytes of the document (more up to the next
    // place a piece may end, or the document's end). False when none is left.
    bool Next(std::size_t minBytes, std::string& piece);
    // Bytes of the document handed out so far.
    std::size_t Taken() const { return taken_; }
    bool Done() const { return taken_ >= rtf_.size(); }

  private:
    // Reads one token from scan_ onwards and records what it changes.
    void ScanToken();
    void NoteWord(std::string_view name, std::size_t start);
    void RememberSetting(std::string_view name, std::string_view text);
    std::string Prefix() const;
    // True when nothing but the document's closing brace follows the scan.
    bool OnlyEndFollows() const;

    std::string_view rtf_;
    std::size_t scan_ = 0;  // the next byte to read
    std::size_t taken_ = 0; // the start of the next piece
    int depth_ = 0;
    // A group of the document's own level being read: where it began, and
    // whether it is a table the pieces need (fonts, colours, styles).
    std::size_t groupStart_ = 0;
    bool tableGroup_ = false;
    std::string tables_;
    // Control words at the document's own level still in force, by name, each
    // with when it was last given: a piece repeats them in that order, as later
    // ones may reset earlier ones (\pard, \plain).
    struct TSetting {
        std::size_t order;
        std::string text;
    };
    std::map<std::string, TSetting, std::less<>> settings_;
    std::size_t settingsGiven_ = 0;
    // Cleared when a piece's prefix would grow too large (a document of many
    // tables or thousands of different words): the rest then goes in as one piece.
    bool splittable_ = true;
    bool paragraphEnded_ = false; // nothing but formatting since the last \par
    bool inTable_ = false;        // a table row or a paragraph in a cell is open
    bool rowOpen_ = false;
    std::size_t splitAt_ = 0; // the latest place a piece may end (0: none yet)
};
