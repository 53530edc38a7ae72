// The answer list's parts that reach the other widgets of the game package: the parrots, the
// definition popup of a found word, and the boards of the picture and quotation challenges.
#include "framework/UI/ILayout.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetPicture.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"

namespace Game::UI::ItemEx
{

// Picks the widget that fits the current mode from _gameType and forwards requests to it, so
// callers need not test the mode themselves. The parrot and board getters downcast view fields and
// give null for an object of another type, which is why their results are tested before use here.
// ShowBoard passes the words and _wordPoints to a board, then sends the answers in _gainWords
// through ShowBoardWord. The popup opened by DictionnaryQuery is remembered in _widgetDictionary,
// and a dispose callback clears that pointer when the popup goes away.
UI_WidgetParrot* UI_WidgetWorldVerList::ModeParrot() const
{
    PkgGame::UI_WidgetParrot* parrot = _gameType == GameType::Common   ? m_WidgetNormalParrot
                                       : _gameType == GameType::Parrot ? m_WidgetClues
                                                                       : nullptr;
    return dynamic_cast<UI_WidgetParrot*>(parrot);
}

UI_WidgetPicture* UI_WidgetWorldVerList::PictureBoard() const
{
    return dynamic_cast<UI_WidgetPicture*>(m_WidgetPicture);
}

UI_WidgetQuotes* UI_WidgetWorldVerList::QuotesBoard() const
{
    return dynamic_cast<UI_WidgetQuotes*>(m_WidgetQuotes);
}

void UI_WidgetWorldVerList::ShowWidgetParrot(const std::string& message, bool isReShow)
{
    // A word the word table does not describe has nothing to say: the parrot stays as it is.
    if (message.empty() && !isReShow)
    {
        return;
    }
    // Set before the parrot is looked up, so the flag records the request even in a mode that has
    // no parrot.
    _isParrotShow = true;
    if (UI_WidgetParrot* parrot = ModeParrot())
    {
        // A re-show ignores the message, which is why an empty one gets past the check above.
        if (isReShow)
        {
            parrot->ShowLabCheck();
        }
        else
        {
            parrot->Show(message);
        }
    }
}

void UI_WidgetWorldVerList::HideWidgetParrot(bool isAllHide)
{
    _isParrotShow = false;
    if (UI_WidgetParrot* parrot = ModeParrot())
    {
        parrot->Hide(isAllHide);
    }
}

void UI_WidgetWorldVerList::FadeParrotLab(bool isFade)
{
    if (UI_WidgetParrot* parrot = ModeParrot(); parrot != nullptr && GetToolkit() != nullptr)
    {
        parrot->Lab_WordPreviewFade(isFade);
    }
}

void UI_WidgetWorldVerList::DictionnaryQuery(const std::string& word)
{
    if (GetToolkit() == nullptr || _diContainer == nullptr || word.empty())
    {
        return;
    }
    // The popup belongs to the panel the list is on, so it closes with it.
    Gui::Component* panel = Parent();
    // Climbs to the nearest ancestor that is also a layout; without one, the direct parent or else
    // the toolkit root takes the popup.
    while (panel != nullptr && dynamic_cast<Framework::UI::ILayout*>(panel) == nullptr)
    {
        panel = panel->Parent();
    }
    if (panel == nullptr)
    {
        panel = Parent() != nullptr ? Parent() : &GetToolkit()->GetRoot();
    }
    // The earlier popup is only forgotten here, not closed. From now on CheckCloseWidgetDic
    // reaches the new one alone.
    ForgetWidgetDictionary();
    _widgetDictionary = UI_WidgetDictionary::Open(*GetToolkit(), *panel, *_diContainer, word, false);
    if (UI_WidgetDictionary* opened = _widgetDictionary)
    {
        // The callback compares pointers so that a popup can clear the field only while it is
        // still the remembered one. It captures this, so it has to be detached before the list
        // goes away.
        opened->SetOnDisposed(
            [this, opened]
            {
                if (_widgetDictionary == opened)
                {
                    _widgetDictionary = nullptr;
                }
            });
    }
}

void UI_WidgetWorldVerList::CheckCloseWidgetDic()
{
    // A popup already closing is left alone, so its close is not started twice.
    if (_widgetDictionary != nullptr && !_widgetDictionary->IsDisposed() && !_widgetDictionary->IsClosing())
    {
        _widgetDictionary->OnBtnClose();
    }
}

void UI_WidgetWorldVerList::ForgetWidgetDictionary()
{
    if (_widgetDictionary != nullptr)
    {
        _widgetDictionary->SetOnDisposed({});
        _widgetDictionary = nullptr;
    }
}

void UI_WidgetWorldVerList::ShowBoard()
{
    if (_gameData == nullptr)
    {
        return;
    }
    if (_gameType == GameType::Photo)
    {
        if (UI_WidgetPicture* picture = PictureBoard())
        {
            picture->SetVisible(true);
            picture->SetAlpha(1.0f);
            picture->SetScale(1.0f);
            picture->Show(_fullWords, _gameData->Coords, _wordPoints, _wordLibPos);
        }
    }
    else if (UI_WidgetQuotes* quotes = QuotesBoard())
    {
        quotes->SetVisible(true);
        quotes->m_LabWordPreview->SetAlpha(0.0f);
        quotes->m_LabWordPreview->SetTouchable(false);
        quotes->Show(_fullWords, _gameData->Sentence, _wordPoints, _wordLibPos);
    }
    // A challenge resumed with answers already found shows them found.
    for (const std::string& key : _gainWords)
    {
        // Cuts the copy suffix off the slot key: "WORD#2" gives "WORD". A key without '#' makes
        // find return npos, and substr then keeps the whole key.
        ShowBoardWord(key.substr(0, key.find('#')));
    }
}

void UI_WidgetWorldVerList::ShowBoardWord(const std::string& word)
{
    // The word is captured by value, so the callback stays valid after the caller's string is
    // gone.
    auto open = [this, word] { DictionnaryQuery(word); };
    if (_gameType == GameType::Photo)
    {
        if (UI_WidgetPicture* picture = PictureBoard())
        {
            picture->OnCorrectWordPhoto(word, open);
        }
    }
    else if (_gameType == GameType::Quotes)
    {
        if (UI_WidgetQuotes* quotes = QuotesBoard())
        {
            quotes->OnCorrectWordQuotes(word, open);
        }
    }
}

} // namespace Game::UI::ItemEx
