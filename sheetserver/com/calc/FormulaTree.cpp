/*
 * Parses formula text into a tree of FormulaNodes by recursive descent; a null result means the
 * text could not be read. Each precedence level calls the next tighter one for its operands and
 * loops to build left-associative Binary nodes, so "1-2-3" becomes (1-2)-3. Primary reads
 * parentheses, quoted text, error literals, references, numbers, function calls and TRUE or FALSE;
 * any other name fails the parse. Two limits bound the work: depth_ counts nested Unary calls,
 * including those reached through parentheses, and each Binary node records its depth in the tree.
 */
#include "FormulaTree.h"

#include "../cells/CellEntry.h"

#include <algorithm>
#include <cwchar>

namespace sheetserver::calc {

namespace {

using Node = FormulaNode;
using NodePtr = std::unique_ptr<FormulaNode>;

// Nesting deeper than this is refused, so that evaluating a tree cannot
// exhaust the stack: parentheses and signs, and chains of operators.
constexpr int kMaxDepth = 200;
// Binary nodes whose depth exceeds this are refused; a chain of more than 1000 "+" operators is
// one example.
constexpr int kMaxTreeDepth = 1000;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// Besides ASCII letters and "_", a name may start with a backslash or any non-ASCII character.
bool IsNameStart(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L'\\' || c > 0x7F; }
// A "." is allowed inside names, so "_xlfn.CONCAT" is read as a single name.
bool IsNameChar(wchar_t c) { return IsNameStart(c) || IsDigit(c) || c == L'.'; }

// Only ASCII letters are converted to upper case; all other characters are left as they are.
wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

NodePtr MakeNode(Node::Kind kind) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    return node;
}

NodePtr MakeLiteral(sheet::Value value) {
    NodePtr node = MakeNode(Node::Kind::Literal);
    node->value = std::move(value);
    return node;
}

// A recursive-descent reader with the spreadsheet's precedence, lowest
// first: comparisons, "&", "+ -", "* /", "^", "%", unary "-".
class Parser {
public:
    explicit Parser(std::wstring_view text) : text_(text) {}

    // Text left over after a complete expression also makes the parse fail; for example, "1 2"
    // gives null.
    NodePtr ParseWhole() {
        NodePtr node = Comparison();
        SkipBlanks();
        if (!node || pos_ != text_.size()) return nullptr;
        return node;
    }

private:
    // Only spaces, line feeds and carriage returns count as blanks; a tab is not skipped.
    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == L' ' || text_[pos_] == L'\n' || text_[pos_] == L'\r')) ++pos_;
    }
    // Blanks are skipped before the exact comparison, so tokens may be preceded by blanks.
    bool Take(std::wstring_view token) {
        SkipBlanks();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    wchar_t Peek() {
        SkipBlanks();
        return pos_ < text_.size() ? text_[pos_] : L'\0';
    }

    // A null operand from either side passes the failure up, so one bad sub-expression makes the
    // whole parse null.
    NodePtr Binary(Node::Op op, NodePtr left, NodePtr right) {
        if (!left || !right) return nullptr;
        NodePtr node = MakeNode(Node::Kind::Binary);
        node->op = op;
        node->depth = std::max(left->depth, right->depth) + 1;
        if (node->depth > kMaxTreeDepth) return nullptr;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    NodePtr Comparison() {
        NodePtr left = Concatenation();
        while (left) {
            Node::Op op;
            // Two-character operators are tried first, so "<=" is never read as "<" followed by
            // "=".
            if (Take(L"<>")) op = Node::Op::NotEqual;
            else if (Take(L"<=")) op = Node::Op::LessEqual;
            else if (Take(L">=")) op = Node::Op::GreaterEqual;
            else if (Take(L"=")) op = Node::Op::Equal;
            else if (Take(L"<")) op = Node::Op::Less;
            else if (Take(L">")) op = Node::Op::Greater;
            else break;
            // Each loop pass wraps the previous result, so "1<2<3" parses as (1<2)<3.
            left = Binary(op, std::move(left), Concatenation());
        }
        return left;
    }

    NodePtr Concatenation() {
        NodePtr left = Additive();
        while (left && Take(L"&")) left = Binary(Node::Op::Concat, std::move(left), Additive());
        return left;
    }

    NodePtr Additive() {
        NodePtr left = Multiplicative();
        while (left) {
            if (Take(L"+")) left = Binary(Node::Op::Add, std::move(left), Multiplicative());
            else if (Take(L"-")) left = Binary(Node::Op::Subtract, std::move(left), Multiplicative());
            else break;
        }
        return left;
    }

    NodePtr Multiplicative() {
        NodePtr left = Power();
        while (left) {
            if (Take(L"*")) left = Binary(Node::Op::Multiply, std::move(left), Power());
            else if (Take(L"/")) left = Binary(Node::Op::Divide, std::move(left), Power());
            else break;
        }
        return left;
    }

    NodePtr Power() {
        NodePtr left = Postfix();
        while (left && Take(L"^")) left = Binary(Node::Op::Power, std::move(left), Postfix());
        return left;
    }

    NodePtr Postfix() {
        NodePtr operand = Unary();
        // "%" can repeat: "50%%" is Percent(Percent(50)).
        while (operand && Take(L"%")) {
            NodePtr percent = MakeNode(Node::Kind::Percent);
            percent->children.push_back(std::move(operand));
            operand = std::move(percent);
        }
        return operand;
    }

    NodePtr Unary() {
        // Nesting more than 200 levels deep, through signs or through parentheses, fails the
        // parse.
        if (++depth_ > kMaxDepth) return nullptr;
        NodePtr result;
        if (Take(L"-")) {
            NodePtr operand = Unary();
            if (operand) {
                result = MakeNode(Node::Kind::Negate);
                result->children.push_back(std::move(operand));
            }
        } else if (Take(L"+")) {
            // A unary plus leaves no node in the tree.
            result = Unary();
        } else {
            result = Primary();
        }
        --depth_;
        return result;
    }

    NodePtr Primary() {
        const wchar_t c = Peek();
        if (c == L'(') {
            ++pos_;
            NodePtr inner = Comparison();
            // A "(" without a matching ")" fails the parse.
            return inner && Take(L")") ? std::move(inner) : nullptr;
        }
        if (c == L'"') return Text();
        if (c == L'#') return ErrorLiteral();
        // References are tried before numbers and names, so any text that ReadReferenceAt accepts
        // is never read as either.
        if (NodePtr reference = Reference()) return reference;
        // A leading "." starts a number, as in ".5".
        if (IsDigit(c) || c == L'.') return Number();
        if (IsNameStart(c)) return NameOrCall();
        return nullptr;
    }

    NodePtr Text() {
        std::wstring text;
        // A doubled quote inside the text stands for one quote; text that reaches the end without
        // a closing quote fails the parse.
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] != L'"') {
                text += text_[pos_];
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == L'"') {
                text += L'"';
                ++pos_;
            } else {
                ++pos_;
                return MakeLiteral(sheet::Value::Str(std::move(text)));
            }
        }
        return nullptr;
    }

    NodePtr ErrorLiteral() {
        // Each candidate is checked for length before ParseErrorLiteral reads it; the first one
        // that parses is taken and the position moves past it.
        for (std::wstring_view literal : {L"#NULL!", L"#DIV/0!", L"#VALUE!", L"#REF!", L"#NAME?", L"#NUM!", L"#N/A"}) {
            sheet::Value value;
            if (text_.size() - pos_ >= literal.size() && ParseErrorLiteral(text_.substr(pos_, literal.size()), value)) {
                pos_ += literal.size();
                return MakeLiteral(std::move(value));
            }
        }
        return nullptr;
    }

    NodePtr Reference() {
        size_t end = pos_;
        NodePtr node = MakeNode(Node::Kind::Reference);
        if (!ReadReferenceAt(text_, end, node->sheetName, node->reference)) return nullptr;
        pos_ = end;
        return node;
    }

    NodePtr Number() {
        // The copy gives wcstod the null-terminated string it needs; the position then advances by
        // the number of characters that wcstod used.
        const std::wstring rest(text_.substr(pos_));
        wchar_t* end = nullptr;
        const double number = std::wcstod(rest.c_str(), &end);
        if (end == rest.c_str()) return nullptr;
        pos_ += static_cast<size_t>(end - rest.c_str());
        return MakeLiteral(sheet::Value::Num(number));
    }

    NodePtr NameOrCall() {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        std::wstring name;
        for (wchar_t c : text_.substr(start, pos_ - start)) name += Upper(c);
        if (pos_ < text_.size() && text_[pos_] == L'(') {
            ++pos_;
            // The "_XLFN." and "_XLWS." prefixes that OOXML files put on some function names are
            // removed, so the function is looked up by its plain name.
            for (std::wstring_view prefix : {L"_XLFN.", L"_XLWS."})
                if (name.starts_with(prefix)) name.erase(0, prefix.size());
            return Arguments(std::move(name));
        }
        // TRUE and FALSE without parentheses are literals, in any letter case, since the name is
        // already upper case.
        if (name == L"TRUE" || name == L"FALSE") return MakeLiteral(sheet::Value::Bool(name == L"TRUE"));
        // A defined name or anything else this reader does not know.
        return nullptr;
    }

    NodePtr Arguments(std::wstring name) {
        NodePtr call = MakeNode(Node::Kind::Call);
        call->name = std::move(name);
        // Empty parentheses give a call with no arguments.
        if (Take(L")")) return call;
        while (true) {
            const wchar_t c = Peek();
            // An empty slot becomes a Missing node; for example, "IF(A1,,2)" gives a reference,
            // Missing and 2.
            NodePtr argument = (c == L',' || c == L')') ? MakeNode(Node::Kind::Missing) : Comparison();
            if (!argument) return nullptr;
            call->children.push_back(std::move(argument));
            if (Take(L")")) return call;
            // Anything but "," or ")" after an argument fails the parse.
            if (!Take(L",")) return nullptr;
        }
    }

    std::wstring_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

// Each call uses a new parser, so no position or depth carries over from one parse to the next.
std::unique_ptr<FormulaNode> ParseFormula(std::wstring_view formula) { return Parser(formula).ParseWhole(); }

}  // namespace sheetserver::calc
