<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Text</name>
    <message>
        <source>The program is working, exit now?</source>
        <comment>close during a run</comment>
        <translation>程序正在工作，現在退出嗎？</translation>
    </message>
    <message>
        <source>Searching files...</source>
        <comment>status while searching</comment>
        <translation>正在搜索文件...</translation>
    </message>
    <message>
        <source>Save to the original path which will overwrite the original file, 
continue?</source>
        <comment>overwrite question</comment>
        <translation>保存到原始路徑將覆蓋原文件，
是否繼續？</translation>
    </message>
    <message>
        <source>Deleted %d places toally.</source>
        <comment>status after Stop</comment>
        <translation>共刪除 %d 處。</translation>
    </message>
    <message>
        <source>The source path is not existed.</source>
        <comment>missing source</comment>
        <translation>源路徑不存在。</translation>
    </message>
    <message>
        <source>Lumaret Soft</source>
        <comment>maker name in the status bar</comment>
        <translation>Lumaret Soft</translation>
    </message>
    <message>
        <source>Source path:</source>
        <comment>source folder label</comment>
        <translation>源路徑：</translation>
    </message>
    <message>
        <source>Target path:</source>
        <comment>not shown</comment>
        <translation>目標路徑：</translation>
    </message>
    <message>
        <source>Include all Subfolders</source>
        <comment>subfolder check box</comment>
        <translation>包括所有子目錄</translation>
    </message>
    <message>
        <source>Remove Scripts only</source>
        <comment>remove option 0</comment>
        <translation>僅刪除Script</translation>
    </message>
    <message>
        <source>Remove Comments only</source>
        <comment>remove option 2</comment>
        <translation>僅刪除注釋</translation>
    </message>
    <message>
        <source>Remove Scripts, IFrame and Comments</source>
        <comment>remove option 3</comment>
        <translation>刪除Script、IFrame和注釋</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <comment>Start button</comment>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <comment>File menu</comment>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <comment>Exit command</comment>
        <translation>退出(&amp;x)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <comment>Help menu</comment>
        <translation>幫助(&amp;H)</translation>
    </message>
    <message>
        <source>Contents</source>
        <comment>Help, Contents</comment>
        <translation>幫助內容</translation>
    </message>
    <message>
        <source>Tips</source>
        <comment>Help, Tips</comment>
        <translation>提示</translation>
    </message>
    <message>
        <source>Products of Lumaret Soft</source>
        <comment>not shown</comment>
        <translation>Lumaret Soft 的產品</translation>
    </message>
    <message>
        <source>Go to website...</source>
        <comment>Help, web site</comment>
        <translation>訪問網站...</translation>
    </message>
    <message>
        <source>Send feedback (Email)...</source>
        <comment>Help, feedback mail</comment>
        <translation>發送反饋(Email)...</translation>
    </message>
    <message>
        <source>About</source>
        <comment>Help, About</comment>
        <translation>關於</translation>
    </message>
    <message>
        <source>More...</source>
        <comment>not shown</comment>
        <translation>更多...</translation>
    </message>
    <message>
        <source>Stop now?</source>
        <comment>stop question</comment>
        <translation>現在停止嗎？</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>Stop button</comment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Step by step:

  1. Add .htm files to be processed or select a folder to let the program to search for .htm files;

  2. Set the &apos;Remove option&apos;, by default it is &apos;Remove Scripts only&apos;;

  3. Click button &apos;Start&apos; to start, if you want to stop just click the button &apos;Stop&apos;.</source>
        <comment>help text</comment>
        <translation>操作步驟：

  1. 添加要處理的 .htm 文件，或選擇一個目錄，讓程序搜索其中的 .htm 文件；

  2. 設置「刪除選項」，默認為「僅刪除Script」；

  3. 單擊「開始」按鈕開始處理，如需停止，單擊「停止」按鈕即可。</translation>
    </message>
    <message>
        <source>Tips:

 1. The program will automatically remove all SCRIPTS started with &apos;&lt;Script &apos; and end with &apos;&lt;/script&gt;&apos; case-insensitively, and the NOSCRIPT like &apos;&lt;noscript&gt;...&lt;/noscript&gt;&apos; will be removed.

 2. If you selected the &apos;Remove Comments only&apos;, the program will auto remove all texts between the comment command (i.e. start with &apos;&lt;!--&apos; and end with &apos;--&gt;&apos;), but the program will ignore the inline style (texts between &apos;&lt;style&apos; and &apos;/style&apos;).

 3. The program will not process the SCRIPTS &apos;&lt;body &apos; and &apos;&lt;a href=&apos;, for example, scripts like &apos;OnLoad&apos; or &apos;&lt;a href=Javascript:&apos; will be ignored now. Maybe we&apos;ll remove those SCRIPTS in the next version.

 4. The program will not remove those SCRIPTS without end tag, for example, no end tag like &apos;/script&gt;&apos; found.

 5. The program will ignore all the SCRIPTS and COMMENTS between &apos;&lt;xmp&gt;&apos; and &apos;&lt;/xmp&gt;&apos;.</source>
        <comment>tips text</comment>
        <translation>提示：

 1. 程序會自動刪除所有以 &apos;&lt;Script &apos; 開始、以 &apos;&lt;/script&gt;&apos; 結束的腳本（不區分大小寫），&apos;&lt;noscript&gt;...&lt;/noscript&gt;&apos; 這樣的 NOSCRIPT 也會被刪除。

 2. 如果選擇了「僅刪除注釋」，程序會自動刪除注釋標記之間的所有文本（即以 &apos;&lt;!--&apos; 開始、以 &apos;--&gt;&apos; 結束的文本），但會忽略內嵌樣式（&apos;&lt;style&apos; 與 &apos;/style&apos; 之間的文本）。

 3. 程序不處理 &apos;&lt;body &apos; 和 &apos;&lt;a href=&apos; 中的腳本，例如 &apos;OnLoad&apos; 或 &apos;&lt;a href=Javascript:&apos; 這樣的腳本目前會被忽略，我們也許會在下一版本中刪除這些腳本。

 4. 程序不會刪除沒有結束標記的腳本，例如找不到 &apos;/script&gt;&apos; 這樣的結束標記時。

 5. 程序會忽略 &apos;&lt;xmp&gt;&apos; 與 &apos;&lt;/xmp&gt;&apos; 之間的所有腳本和注釋。</translation>
    </message>
    <message>
        <source>Remove option:</source>
        <comment>remove option group</comment>
        <translation>刪除選項：</translation>
    </message>
    <message>
        <source>
Quillmere and its documentation are the property of Lumaret Soft. Copyright (C) 2004-2026 Lumaret Soft. All rights reserved.

Quillmere is freeware.

This product is provided &quot;as is&quot;, without warranty of any kind, express or implied. In no event shall Lumaret Soft be liable for any damages whatsoever arising out of the use of, or the inability to use, this product.

You may use this product for any purpose, commercial purposes included, and you may pass it on to others freely.</source>
        <comment>about notice</comment>
        <translation>
Quillmere 是一個批量清理已保存網頁的工具：它可以按您的選擇刪除 HTML 頁面中的腳本（Script 和 NOSCRIPT）、內嵌框架（IFrame）和注釋，並把結果保存到原文件或您指定的目錄。

Quillmere 及其文檔的版權歸 Lumaret Soft 所有。版權所有 (C) 2004-2026 Lumaret Soft，保留所有權利。

Quillmere 是免費軟件。

本軟件按「原樣」提供，不附帶任何明示或暗示的擔保，包括但不限於適銷性和適用於特定用途的擔保。在任何情況下，Lumaret Soft 均不對因使用或無法使用本軟件而造成的任何直接或間接損失承擔責任。

您可以將本軟件用於任何用途，包括商業用途，也可以自由地複製和傳播本軟件。

Lumaret Soft
http://www.lumaretsoft.com</translation>
    </message>
    <message>
        <source>Quillmere</source>
        <comment>product name</comment>
        <translation>Quillmere</translation>
    </message>
    <message>
        <source>P&amp;references...</source>
        <comment>File, Preferences</comment>
        <translation>程序設置(&amp;r)...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <comment>Options menu</comment>
        <translation>選項(&amp;O)</translation>
    </message>
    <message>
        <source>Languages</source>
        <comment>Languages submenu</comment>
        <translation>語言</translation>
    </message>
    <message>
        <source>English</source>
        <comment>language 1</comment>
        <translation>英語/English</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <comment>language 2</comment>
        <translation>中文簡體/Simplified Chinese</translation>
    </message>
    <message>
        <source>Traditional Chinese</source>
        <comment>language 3</comment>
        <translation>中文繁體/Traditional Chinese</translation>
    </message>
    <message>
        <source>Source</source>
        <comment>source group</comment>
        <translation>源</translation>
    </message>
    <message>
        <source>Process by files</source>
        <comment>file-list page</comment>
        <translation>按文件處理</translation>
    </message>
    <message>
        <source>Process by folder</source>
        <comment>folder page</comment>
        <translation>按目錄處理</translation>
    </message>
    <message>
        <source>Save results to:</source>
        <comment>destination group</comment>
        <translation>結果保存到：</translation>
    </message>
    <message>
        <source>The same folder as the original</source>
        <comment>destination choice</comment>
        <translation>與原文件相同的目錄</translation>
    </message>
    <message>
        <source>This folder:</source>
        <comment>destination choice</comment>
        <translation>此目錄：</translation>
    </message>
    <message>
        <source>Rebuild the original folder structure</source>
        <comment>structure check box</comment>
        <translation>重建原始目錄結構</translation>
    </message>
    <message>
        <source>Add files...</source>
        <comment>hint</comment>
        <translation>添加文件...</translation>
    </message>
    <message>
        <source>Remove a file from list</source>
        <comment>hint</comment>
        <translation>從列表中刪除一個文件</translation>
    </message>
    <message>
        <source>Clear</source>
        <comment>hint</comment>
        <translation>清空</translation>
    </message>
    <message>
        <source>Ok</source>
        <comment>OK button</comment>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>Cancel button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Preferences</source>
        <comment>preferences dialog</comment>
        <translation>程序設置</translation>
    </message>
    <message>
        <source>Destination</source>
        <comment>preferences page</comment>
        <translation>目標</translation>
    </message>
    <message>
        <source>Remove Option</source>
        <comment>preferences page</comment>
        <translation>刪除選項</translation>
    </message>
    <message>
        <source>Default process method</source>
        <comment>source-mode list</comment>
        <translation>默認處理方式</translation>
    </message>
    <message>
        <source>Email</source>
        <comment>about box label</comment>
        <translation>Email</translation>
    </message>
    <message>
        <source>Web site</source>
        <comment>about box label</comment>
        <translation>網站</translation>
    </message>
    <message>
        <source>Products of Lumaret Soft</source>
        <comment>Help, products</comment>
        <translation>Lumaret Soft 的產品</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset button</comment>
        <translation>重置</translation>
    </message>
    <message>
        <source>This will resotore the default settings, 
continue?</source>
        <comment>reset question</comment>
        <translation>這將恢復默認設置，
是否繼續？</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>language 0</comment>
        <translation>自動</translation>
    </message>
    <message>
        <source>Default Language</source>
        <comment>language list</comment>
        <translation>默認語言</translation>
    </message>
    <message>
        <source>Script removed: %d</source>
        <comment>result, scripts only</comment>
        <translation>共刪除Script語句: %d處</translation>
    </message>
    <message>
        <source>Comment removed: %d</source>
        <comment>result, comments only</comment>
        <translation>共刪除注釋語句: %d處</translation>
    </message>
    <message>
        <source>Script removed: %d; IFrame removed: %d; Comment removed: %d</source>
        <comment>result, all three</comment>
        <translation>共刪除Script語句: %d處; IFrame語句: %d處; 共刪除注釋語句: %d處</translation>
    </message>
    <message>
        <source>IFrame removed: %d</source>
        <comment>result, inline frames only</comment>
        <translation>共刪除IFrame語句: %d處</translation>
    </message>
    <message>
        <source>Remove IFrame only</source>
        <comment>remove option 1</comment>
        <translation>僅刪除IFrame</translation>
    </message>
    <message>
        <source>%d pages could not be cleaned:</source>
        <comment>failed pages</comment>
        <translation>%d 個頁面未能清理：</translation>
    </message>
    <message>
        <source>No application is associated with this link.</source>
        <comment>no program opens links</comment>
        <translation>沒有與此鏈接關聯的應用程序。</translation>
    </message>
    <message>
        <source>The link is not valid.</source>
        <comment>a link that is none</comment>
        <translation>此鏈接無效。</translation>
    </message>
    <message>
        <source>The desktop could not open the link (exit status %d).</source>
        <comment>the opener of links failed</comment>
        <translation>桌面無法打開此鏈接（退出狀態 %d）。</translation>
    </message>
    <message>
        <source>When checked, the files of the folder and of all its subfolders are processed</source>
        <comment>hint of the subfolder check box</comment>
        <translation>選中則程序同時處理當前目錄及其所有子目錄的文件</translation>
    </message>
    <message>
        <source>Tell the author your opinions and suggestions</source>
        <comment>about box, hint of the mail link</comment>
        <translation>請把您的意見、建議告訴作者</translation>
    </message>
    <message>
        <source>Visit the web site of Lumaret Soft</source>
        <comment>about box, hint of the web-site link</comment>
        <translation>訪問 Lumaret Soft 的網站</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <comment>an error of unknown kind</comment>
        <translation>發生了意外錯誤。</translation>
    </message>
    <message>
        <source>Unable to write to %s</source>
        <comment>the settings file could not be written</comment>
        <translation>無法寫入 %s</translation>
    </message>
    <message>
        <source>%d page could not be cleaned:</source>
        <comment>failed pages, one</comment>
        <translation>%d 個頁面未能清理：</translation>
    </message>
    <message>
        <source>%s: passed over: no such file</source>
        <comment>failure, the entry is missing</comment>
        <translation>%s：已跳過：文件不存在</translation>
    </message>
    <message>
        <source>%s: passed over: not a regular file</source>
        <comment>failure, a folder or device named like a page</comment>
        <translation>%s：已跳過：不是普通文件</translation>
    </message>
    <message>
        <source>%s: cannot create the folder: %s</source>
        <comment>failure, with its reason</comment>
        <translation>%s：無法創建文件夾：%s</translation>
    </message>
    <message>
        <source>%s: cannot read the page: %s</source>
        <comment>failure, with its reason</comment>
        <translation>%s：無法讀取頁面：%s</translation>
    </message>
    <message>
        <source>%s: cannot write the cleaned page: %s</source>
        <comment>failure, with its reason</comment>
        <translation>%s：無法寫入清理後的頁面：%s</translation>
    </message>
    <message>
        <source>%s: output is a symbolic link: %s</source>
        <comment>failure, page and output</comment>
        <translation>%s：輸出是符號鏈接：%s</translation>
    </message>
    <message>
        <source>%s: the output folder leads outside the destination through a symbolic link: %s</source>
        <comment>failure, page and output</comment>
        <translation>%s：輸出文件夾經由符號鏈接指向目標文件夾之外：%s</translation>
    </message>
    <message>
        <source>%s: the output is the page itself: %s</source>
        <comment>failure, page and output</comment>
        <translation>%s：輸出就是頁面本身：%s</translation>
    </message>
    <message>
        <source>%s: would overwrite the cleaned copy of %s: %s</source>
        <comment>failure, page, earlier page and output</comment>
        <translation>%s：將覆蓋 %s 清理後的副本：%s</translation>
    </message>
    <message>
        <source>no such file</source>
        <comment>reason of a failure</comment>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>permission denied</source>
        <comment>reason of a failure</comment>
        <translation>權限不足</translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <comment>reason of a failure</comment>
        <translation>磁盤空間不足</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <comment>reason of a failure</comment>
        <translation>文件系統為只讀</translation>
    </message>
    <message>
        <source>is a folder</source>
        <comment>reason of a failure</comment>
        <translation>是一個文件夾</translation>
    </message>
    <message>
        <source>a part of the path is no folder</source>
        <comment>reason of a failure</comment>
        <translation>路徑中有一部分不是文件夾</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <comment>reason of a failure</comment>
        <translation>名稱太長</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <comment>reason of a failure</comment>
        <translation>內存不足</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <comment>reason of a failure</comment>
        <translation>磁盤配額已用完</translation>
    </message>
    <message>
        <source>input/output error</source>
        <comment>reason of a failure</comment>
        <translation>輸入/輸出錯誤</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <comment>reason of a failure</comment>
        <translation>文件為只讀</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <comment>reason of a failure</comment>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>no free temporary file name</source>
        <comment>reason of a failure</comment>
        <translation>沒有可用的臨時文件名</translation>
    </message>
    <message>
        <source>system error %d</source>
        <comment>reason of a failure without a text of its own</comment>
        <translation>系統錯誤 %d</translation>
    </message>
    <message>
        <source>No destination folder is given.</source>
        <comment>a run into a blank destination</comment>
        <translation>未指定目標文件夾。</translation>
    </message>
    <message>
        <source>Line breaks:</source>
        <comment>preferences, line breaks of written pages</comment>
        <translation>換行符：</translation>
    </message>
    <message>
        <source>as in the page</source>
        <comment>line-break choice: each page keeps its own</comment>
        <translation>與網頁相同</translation>
    </message>
    <message>
        <source>CR LF</source>
        <comment>line-break choice: every line ends in CR LF</comment>
        <translation>CR LF</translation>
    </message>
    <message>
        <source>Web archives (.warc)</source>
        <comment>check box: the folder search looks for web archives</comment>
        <translation>網頁封存檔 (.warc)</translation>
    </message>
</context>
</TS>
