<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Text</name>
    <message>
        <source>The program is working, exit now?</source>
        <comment>close during a run</comment>
        <translation>程序正在工作，现在退出吗？</translation>
    </message>
    <message>
        <source>Searching files...</source>
        <comment>status while searching</comment>
        <translation>正在搜索文件...</translation>
    </message>
    <message>
        <source>The cleaned copies will overwrite %d original pages. Continue?</source>
        <comment>overwrite question</comment>
        <translation>清理后的副本将覆盖 %d 个原始页面。是否继续？</translation>
    </message>
    <message>
        <source>Stopped: %d cleaned, %d unchanged, %d failed; </source>
        <comment>status after Stop, before the blocks removed</comment>
        <translation>已停止：%d 个已清理，%d 个未改变，%d 个失败；</translation>
    </message>
    <message>
        <source>The source path is not existed.</source>
        <comment>missing source</comment>
        <translation>源路径不存在。</translation>
    </message>
    <message>
        <source>Lumaret Soft</source>
        <comment>maker name in the status bar</comment>
        <translation>Lumaret Soft</translation>
    </message>
    <message>
        <source>Source pa&amp;th:</source>
        <comment>source folder label</comment>
        <translation>源路径(&amp;T)：</translation>
    </message>
    <message>
        <source>Target path:</source>
        <comment>not shown</comment>
        <translation>目标路径：</translation>
    </message>
    <message>
        <source>&amp;Include all Subfolders</source>
        <comment>subfolder check box</comment>
        <translation>包括所有子目录(&amp;I)</translation>
    </message>
    <message>
        <source>Remove Scri&amp;pts only</source>
        <comment>remove option 0</comment>
        <translation>仅删除Script(&amp;P)</translation>
    </message>
    <message>
        <source>Remove Comme&amp;nts only</source>
        <comment>remove option 2</comment>
        <translation>仅删除注释(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Remove Scripts, IFrame and Comments</source>
        <comment>remove option 3</comment>
        <translation>删除Script、IFrame和注释(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <comment>Start button</comment>
        <translation>开始(&amp;S)</translation>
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
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <comment>Help, Contents</comment>
        <translation>帮助内容(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Tips</source>
        <comment>Help, Tips</comment>
        <translation>提示(&amp;T)</translation>
    </message>
    <message>
        <source>Products of Lumaret Soft</source>
        <comment>not shown</comment>
        <translation>Lumaret Soft 的产品</translation>
    </message>
    <message>
        <source>Go to &amp;website...</source>
        <comment>Help, web site</comment>
        <translation>访问网站(&amp;W)...</translation>
    </message>
    <message>
        <source>Send &amp;feedback (Email)...</source>
        <comment>Help, feedback mail</comment>
        <translation>发送反馈(Email)(&amp;F)...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <comment>Help, About</comment>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>More...</source>
        <comment>not shown</comment>
        <translation>更多...</translation>
    </message>
    <message>
        <source>Stop now?</source>
        <comment>stop question</comment>
        <translation>现在停止吗？</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <comment>Stop button</comment>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>Step by step:

  1. Add .htm files to be processed or select a folder to let the program to search for .htm files;

  2. Set the &apos;Remove option&apos;, by default it is &apos;Remove Scripts only&apos;;

  3. Click button &apos;Start&apos; to start, if you want to stop just click the button &apos;Stop&apos;.</source>
        <comment>help text</comment>
        <translation>操作步骤：

  1. 添加要处理的 .htm 文件，或选择一个目录，让程序搜索其中的 .htm 文件；

  2. 设置“删除选项”，默认为“仅删除Script”；

  3. 单击“开始”按钮开始处理，如需停止，单击“停止”按钮即可。</translation>
    </message>
    <message>
        <source>Tips:

 1. Script removal takes every block from &apos;&lt;script&apos; to &apos;&lt;/script&gt;&apos;, in any case, and every &apos;&lt;noscript&gt;...&lt;/noscript&gt;&apos; block.

 2. Comment removal takes every text from &apos;&lt;!--&apos; to &apos;--&gt;&apos;, but keeps the comments inside style blocks (from &apos;&lt;style&apos; to &apos;&lt;/style&gt;&apos;): in every style block, or, with the earlier rule chosen in Preferences, only in the head&apos;s first one.

 3. Scripts inside tags, such as &apos;onload&apos; attributes or &apos;javascript:&apos; links, stay unless the pages are sealed: choose &apos;sealed&apos; or &apos;offline&apos; to make them inert.

 4. A script without an end tag (no &apos;&lt;/script&gt;&apos; after it) stays.

 5. Scripts and comments between &apos;&lt;xmp&gt;&apos; and &apos;&lt;/xmp&gt;&apos; stay.</source>
        <comment>tips text</comment>
        <translation>提示：

 1. 删除脚本时，程序会删除从 &apos;&lt;script&apos; 到 &apos;&lt;/script&gt;&apos; 的每个块（不区分大小写），以及每个 &apos;&lt;noscript&gt;...&lt;/noscript&gt;&apos; 块。

 2. 删除注释时，程序会删除从 &apos;&lt;!--&apos; 到 &apos;--&gt;&apos; 的所有文本，但保留样式块（从 &apos;&lt;style&apos; 到 &apos;&lt;/style&gt;&apos;）中的注释：默认在所有样式块中保留；如果在程序设置中选择了以前的规则，则仅在头部第一个样式块中保留。

 3. 标记中的脚本，例如 &apos;onload&apos; 属性或 &apos;javascript:&apos; 链接，不会被删除，除非页面被封存：选择“封存”或“离线”可使它们失效。

 4. 没有结束标记（其后没有 &apos;&lt;/script&gt;&apos;）的脚本会保留。

 5. &apos;&lt;xmp&gt;&apos; 与 &apos;&lt;/xmp&gt;&apos; 之间的脚本和注释会保留。</translation>
    </message>
    <message>
        <source>Remove option:</source>
        <comment>remove option group</comment>
        <translation>删除选项：</translation>
    </message>
    <message>
        <source>
Quillmere cleans saved web pages in batch: it removes script blocks (with noscript blocks), inline frames and HTML comments from HTML pages, as you choose, and saves the results over the pages or into a folder of yours.

Copyright (c) 2026 Quillmere developers. Quillmere is free software under the MIT License: you may use, copy, modify and pass it on, commercial purposes included, as the license that comes with it says.

The software is provided &quot;as is&quot;, without warranty of any kind, express or implied. In no event shall the authors be liable for any claim, damages or other liability arising from the use of the software.</source>
        <comment>about notice</comment>
        <translation>
Quillmere 是一个批量清理已保存网页的工具：它可以按您的选择删除 HTML 页面中的脚本（Script 和 NOSCRIPT）、内嵌框架（IFrame）和注释，并把结果保存到原文件或您指定的目录。

版权所有 (c) 2026 Quillmere 开发者。Quillmere 是采用 MIT 许可证的自由软件：您可以按随附的许可证使用、复制、修改和传播本软件，包括用于商业用途。

本软件按“原样”提供，不附带任何明示或暗示的担保。在任何情况下，作者均不对因使用本软件而产生的任何索赔、损害或其他责任负责。</translation>
    </message>
    <message>
        <source>Quillmere</source>
        <comment>product name</comment>
        <translation>Quillmere</translation>
    </message>
    <message>
        <source>P&amp;references...</source>
        <comment>File, Preferences</comment>
        <translation>程序设置(&amp;r)...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <comment>Options menu</comment>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>Lang&amp;uages</source>
        <comment>Languages submenu</comment>
        <translation>语言(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <comment>language 1</comment>
        <translation>英语/English(&amp;E)</translation>
    </message>
    <message>
        <source>Si&amp;mplified Chinese</source>
        <comment>language 2</comment>
        <translation>中文简体/Simplified Chinese(&amp;M)</translation>
    </message>
    <message>
        <source>T&amp;raditional Chinese</source>
        <comment>language 3</comment>
        <translation>中文繁体/Traditional Chinese(&amp;R)</translation>
    </message>
    <message>
        <source>Source</source>
        <comment>source group</comment>
        <translation>源</translation>
    </message>
    <message>
        <source>Process b&amp;y files</source>
        <comment>file-list page</comment>
        <translation>按文件处理(&amp;Y)</translation>
    </message>
    <message>
        <source>Process by fol&amp;der</source>
        <comment>folder page</comment>
        <translation>按目录处理(&amp;D)</translation>
    </message>
    <message>
        <source>Save results to:</source>
        <comment>destination group</comment>
        <translation>结果保存到：</translation>
    </message>
    <message>
        <source>The same folder as the ori&amp;ginal</source>
        <comment>destination choice</comment>
        <translation>与原文件相同的目录(&amp;G)</translation>
    </message>
    <message>
        <source>This fold&amp;er:</source>
        <comment>destination choice</comment>
        <translation>此目录(&amp;E)：</translation>
    </message>
    <message>
        <source>Re&amp;build the original folder structure</source>
        <comment>structure check box</comment>
        <translation>重建原始目录结构(&amp;B)</translation>
    </message>
    <message>
        <source>Add files...</source>
        <comment>hint</comment>
        <translation>添加文件...</translation>
    </message>
    <message>
        <source>Remove a file from list</source>
        <comment>hint</comment>
        <translation>从列表中删除一个文件</translation>
    </message>
    <message>
        <source>Clear</source>
        <comment>hint</comment>
        <translation>清空</translation>
    </message>
    <message>
        <source>&amp;Source</source>
        <comment>preferences page</comment>
        <translation>源(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Add files...</source>
        <comment>button beside the file list, shows its picture only</comment>
        <translation>添加文件(&amp;A)...</translation>
    </message>
    <message>
        <source>Remo&amp;ve selected</source>
        <comment>button beside the file list, shows its picture only</comment>
        <translation>删除所选(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <comment>button beside the file list, shows its picture only</comment>
        <translation>清空列表(&amp;C)</translation>
    </message>
    <message>
        <source>O&amp;K</source>
        <comment>OK button</comment>
        <translation>确定(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <comment>Cancel button</comment>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Preferences</source>
        <comment>preferences dialog</comment>
        <translation>程序设置</translation>
    </message>
    <message>
        <source>Destinati&amp;on</source>
        <comment>preferences page</comment>
        <translation>目标(&amp;O)</translation>
    </message>
    <message>
        <source>Remo&amp;ve Option</source>
        <comment>preferences page</comment>
        <translation>删除选项(&amp;V)</translation>
    </message>
    <message>
        <source>Default process method</source>
        <comment>source-mode list</comment>
        <translation>默认处理方式</translation>
    </message>
    <message>
        <source>&amp;Email</source>
        <comment>about box label</comment>
        <translation>Email(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Web site</source>
        <comment>about box label</comment>
        <translation>网站(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Products of Lumaret Soft</source>
        <comment>Help, products</comment>
        <translation>Lumaret Soft 的产品(&amp;P)</translation>
    </message>
    <message>
        <source>Rese&amp;t</source>
        <comment>Reset button</comment>
        <translation>重置(&amp;T)</translation>
    </message>
    <message>
        <source>This will restore the default settings. Continue?</source>
        <comment>reset question</comment>
        <translation>这将恢复默认设置。是否继续？</translation>
    </message>
    <message>
        <source>&amp;Auto</source>
        <comment>language 0</comment>
        <translation>自动(&amp;A)</translation>
    </message>
    <message>
        <source>Default Language</source>
        <comment>language list</comment>
        <translation>默认语言</translation>
    </message>
    <message>
        <source>Script removed: %d</source>
        <comment>result, scripts only</comment>
        <translation>共删除Script语句: %d处</translation>
    </message>
    <message>
        <source>Comment removed: %d</source>
        <comment>result, comments only</comment>
        <translation>共删除注释语句: %d处</translation>
    </message>
    <message>
        <source>Script removed: %d; IFrame removed: %d; Comment removed: %d</source>
        <comment>result, all three</comment>
        <translation>共删除Script语句: %d处; IFrame语句: %d处; 共删除注释语句: %d处</translation>
    </message>
    <message>
        <source>IFrame removed: %d</source>
        <comment>result, inline frames only</comment>
        <translation>共删除IFrame语句: %d处</translation>
    </message>
    <message>
        <source>Remove IFra&amp;me only</source>
        <comment>remove option 1</comment>
        <translation>仅删除IFrame(&amp;M)</translation>
    </message>
    <message>
        <source>%d pages could not be cleaned:</source>
        <comment>failed pages</comment>
        <translation>%d 个页面未能清理：</translation>
    </message>
    <message>
        <source>No application is associated with this link.</source>
        <comment>no program opens links</comment>
        <translation>没有与此链接关联的应用程序。</translation>
    </message>
    <message>
        <source>The link is not valid.</source>
        <comment>a link that is none</comment>
        <translation>此链接无效。</translation>
    </message>
    <message>
        <source>The desktop could not open the link (exit status %d).</source>
        <comment>the opener of links failed</comment>
        <translation>桌面无法打开此链接（退出状态 %d）。</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <comment>box of a link that could not be opened</comment>
        <translation>复制地址(&amp;C)</translation>
    </message>
    <message>
        <source>When checked, the files of the folder and of all its subfolders are processed</source>
        <comment>hint of the subfolder check box</comment>
        <translation>选中则程序同时处理当前目录及其所有子目录的文件</translation>
    </message>
    <message>
        <source>Tell the author your opinions and suggestions</source>
        <comment>about box, hint of the mail link</comment>
        <translation>请把您的意见、建议告诉作者</translation>
    </message>
    <message>
        <source>Visit the web site of Lumaret Soft</source>
        <comment>about box, hint of the web-site link</comment>
        <translation>访问 Lumaret Soft 的网站</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <comment>an error of unknown kind</comment>
        <translation>发生了意外错误。</translation>
    </message>
    <message>
        <source>Unable to write to %s</source>
        <comment>the settings file could not be written</comment>
        <translation>无法写入 %s</translation>
    </message>
    <message>
        <source>%d page could not be cleaned:</source>
        <comment>failed pages, one</comment>
        <translation>%d 个页面未能清理：</translation>
    </message>
    <message>
        <source>%s: passed over: no such file</source>
        <comment>failure, the entry is missing</comment>
        <translation>%s：已跳过：文件不存在</translation>
    </message>
    <message>
        <source>%s: passed over: not a regular file</source>
        <comment>failure, a folder or device named like a page</comment>
        <translation>%s：已跳过：不是普通文件</translation>
    </message>
    <message>
        <source>%s: cannot create the folder: %s</source>
        <comment>failure, with its reason</comment>
        <translation>%s：无法创建文件夹：%s</translation>
    </message>
    <message>
        <source>%s: cannot read the page: %s</source>
        <comment>failure, with its reason</comment>
        <translation>%s：无法读取页面：%s</translation>
    </message>
    <message>
        <source>%s: cannot write the cleaned page: %s</source>
        <comment>failure, with its reason</comment>
        <translation>%s：无法写入清理后的页面：%s</translation>
    </message>
    <message>
        <source>%s: output is a symbolic link: %s</source>
        <comment>failure, page and output</comment>
        <translation>%s：输出是符号链接：%s</translation>
    </message>
    <message>
        <source>%s: the output folder leads outside the destination through a symbolic link: %s</source>
        <comment>failure, page and output</comment>
        <translation>%s：输出文件夹经由符号链接指向目标文件夹之外：%s</translation>
    </message>
    <message>
        <source>%s: the output is the page itself: %s</source>
        <comment>failure, page and output</comment>
        <translation>%s：输出就是页面本身：%s</translation>
    </message>
    <message>
        <source>%s: would overwrite the cleaned copy of %s: %s</source>
        <comment>failure, page, earlier page and output</comment>
        <translation>%s：将覆盖 %s 清理后的副本：%s</translation>
    </message>
    <message>
        <source>no such file</source>
        <comment>reason of a failure</comment>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>permission denied</source>
        <comment>reason of a failure</comment>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <comment>reason of a failure</comment>
        <translation>磁盘空间不足</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <comment>reason of a failure</comment>
        <translation>文件系统为只读</translation>
    </message>
    <message>
        <source>is a folder</source>
        <comment>reason of a failure</comment>
        <translation>是一个文件夹</translation>
    </message>
    <message>
        <source>a part of the path is no folder</source>
        <comment>reason of a failure</comment>
        <translation>路径中有一部分不是文件夹</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <comment>reason of a failure</comment>
        <translation>名称太长</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <comment>reason of a failure</comment>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <comment>reason of a failure</comment>
        <translation>磁盘配额已用完</translation>
    </message>
    <message>
        <source>input/output error</source>
        <comment>reason of a failure</comment>
        <translation>输入/输出错误</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <comment>reason of a failure</comment>
        <translation>文件为只读</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <comment>reason of a failure</comment>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>no free temporary file name</source>
        <comment>reason of a failure</comment>
        <translation>没有可用的临时文件名</translation>
    </message>
    <message>
        <source>the page changed while it was cleaned; it was left as it is</source>
        <comment>reason of a failure: the page was replaced during the run</comment>
        <translation>页面在清理期间被更改；已保持原样</translation>
    </message>
    <message>
        <source>system error %d</source>
        <comment>reason of a failure without a text of its own</comment>
        <translation>系统错误 %d</translation>
    </message>
    <message>
        <source>No destination folder is given.</source>
        <comment>a run into a blank destination</comment>
        <translation>未指定目标文件夹。</translation>
    </message>
    <message>
        <source>Line breaks:</source>
        <comment>preferences, line breaks of written pages</comment>
        <translation>换行符：</translation>
    </message>
    <message>
        <source>&amp;as in the page</source>
        <comment>line-break choice: each page keeps its own</comment>
        <translation>与网页相同(&amp;A)</translation>
    </message>
    <message>
        <source>C&amp;R LF</source>
        <comment>line-break choice: every line ends in CR LF</comment>
        <translation>CR LF(&amp;R)</translation>
    </message>
    <message>
        <source>The cleaned copy will overwrite %d original page. Continue?</source>
        <comment>overwrite question, one page</comment>
        <translation>清理后的副本将覆盖 %d 个原始页面。是否继续？</translation>
    </message>
    <message>
        <source>Nothing was written: some pages would have the same output file.</source>
        <comment>a run refused before it starts</comment>
        <translation>未写入任何文件：有些页面的输出文件相同。</translation>
    </message>
    <message>
        <source>Cancelled: nothing was written.</source>
        <comment>status after a run that wrote nothing by the user&apos;s answer or a refusal</comment>
        <translation>已取消：未写入任何文件。</translation>
    </message>
    <message>
        <source>The destination folder &quot;%s&quot; is not a full path; give a folder that starts with /.</source>
        <comment>a relative destination</comment>
        <translation>目标文件夹“%s”不是完整路径；请给出以 / 开头的文件夹。</translation>
    </message>
    <message>
        <source>Sea&amp;ling:</source>
        <comment>label of the sealing choice</comment>
        <translation>封存(&amp;L)：</translation>
    </message>
    <message>
        <source>as removed</source>
        <comment>sealing choice: only the chosen kinds go</comment>
        <translation>按所选删除</translation>
    </message>
    <message>
        <source>sealed</source>
        <comment>sealing choice: nothing on the page can run</comment>
        <translation>封存</translation>
    </message>
    <message>
        <source>offline</source>
        <comment>sealing choice: sealed, and nothing loads from the network</comment>
        <translation>离线</translation>
    </message>
    <message>
        <source>Sealed: no script on the page can run. Offline: sealed, and nothing loads from the network.</source>
        <comment>tooltip of the sealing choice</comment>
        <translation>封存：页面上的脚本都无法运行。离线：封存，且不从网络加载任何内容。</translation>
    </message>
    <message>
        <source>Comments in st&amp;yle blocks:</source>
        <comment>label of the style protection choice</comment>
        <translation>样式块中的注释(&amp;Y)：</translation>
    </message>
    <message>
        <source>kept in every style block</source>
        <comment>style protection: every style block keeps its comments</comment>
        <translation>在所有样式块中保留</translation>
    </message>
    <message>
        <source>kept in the head&apos;s first only</source>
        <comment>style protection: as earlier versions, only the head&apos;s first style block</comment>
        <translation>仅在头部第一个样式块中保留</translation>
    </message>
    <message>
        <source>Pages: %d cleaned, %d unchanged, %d failed; </source>
        <comment>status at the end of a run, before the blocks removed</comment>
        <translation>页面：%d 个已清理，%d 个未改变，%d 个失败；</translation>
    </message>
    <message>
        <source>No pages found.</source>
        <comment>status after a run that found no page</comment>
        <translation>未找到页面。</translation>
    </message>
    <message>
        <source>&amp;Web archives (.warc)</source>
        <comment>check box: the folder search looks for web archives</comment>
        <translation>网页存档 (.warc)(&amp;W)</translation>
    </message>
    <message>
        <source>Records: %d read, %d cleaned; </source>
        <comment>status at the end of a run with web archives, after the pages</comment>
        <translation>记录：读取 %d，清理 %d；</translation>
    </message>
    <message>
        <source>Drop one folder, or pages (.htm, .html) and web archives (.warc, .warc.gz).</source>
        <comment>status after a drop the window cannot use</comment>
        <translation>请拖入一个文件夹，或页面（.htm、.html）和网页存档（.warc、.warc.gz）。</translation>
    </message>
    <message>
        <source>Recent folders</source>
        <comment>tooltip of the button beside a folder box</comment>
        <translation>最近使用的文件夹</translation>
    </message>
    <message>
        <source>No recent folders</source>
        <comment>the recent folders menu when it is empty</comment>
        <translation>没有最近使用的文件夹</translation>
    </message>
    <message>
        <source>Quillmere: the run has finished</source>
        <comment>title of the desktop notification at the end of a run</comment>
        <translation>Quillmere：处理已完成</translation>
    </message>
    <message>
        <source>Open destinatio&amp;n</source>
        <comment>button after a run: opens the folder of the results</comment>
        <translation>打开目标文件夹(&amp;N)</translation>
    </message>
    <message>
        <source>Show changed pa&amp;ges</source>
        <comment>button after a run: lists the pages that changed</comment>
        <translation>查看已更改的页面(&amp;G)</translation>
    </message>
    <message>
        <source>Changed pages</source>
        <comment>title of the list of changed pages</comment>
        <translation>已更改的页面</translation>
    </message>
    <message>
        <source>Pages the run changed: %d</source>
        <comment>above the list of changed pages</comment>
        <translation>本次处理更改的页面：%d 个</translation>
    </message>
    <message>
        <source>Pages the run would change: %d</source>
        <comment>above the list of changed pages after a dry run</comment>
        <translation>本次处理将会更改的页面：%d 个</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <comment>copies the list of changed pages</comment>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <comment>closes the list of changed pages</comment>
        <translation>关闭(&amp;L)</translation>
    </message>
    <message>
        <source>Dry r&amp;un</source>
        <comment>check box beside Start</comment>
        <translation>试运行(&amp;U)</translation>
    </message>
    <message>
        <source>Count what would be removed, and write nothing</source>
        <comment>tooltip of the dry run check box</comment>
        <translation>只统计将会删除的内容，不写入任何文件</translation>
    </message>
    <message>
        <source>Dry run, nothing written: %d would change, %d unchanged, %d failed; </source>
        <comment>status at the end of a dry run, before the blocks found</comment>
        <translation>试运行，未写入任何文件：%d 个将被更改，%d 个未改变，%d 个失败；</translation>
    </message>
    <message>
        <source>Backu&amp;ps in place:</source>
        <comment>label of the backup choice</comment>
        <translation>原位改写前备份(&amp;P)：</translation>
    </message>
    <message>
        <source>none</source>
        <comment>backup choice: no backup</comment>
        <translation>不备份</translation>
    </message>
    <message>
        <source>simple</source>
        <comment>backup choice: NAME and the suffix</comment>
        <translation>简单</translation>
    </message>
    <message>
        <source>numbered</source>
        <comment>backup choice: NAME.~1~, NAME.~2~ and so on</comment>
        <translation>编号</translation>
    </message>
    <message>
        <source>existing</source>
        <comment>backup choice: numbered where there are numbered backups, else simple</comment>
        <translation>按现有方式</translation>
    </message>
    <message>
        <source>Before a page is rewritten in place its original is kept. Simple: the name and the suffix. Numbered: NAME.~1~, NAME.~2~ and so on. Existing: numbered where the page has numbered backups already, else simple.</source>
        <comment>tooltip of the backup choice</comment>
        <translation>原位改写页面前先保留原件。简单：原名加后缀。编号：NAME.~1~、NAME.~2~ 等。按现有方式：页面已有编号备份时用编号，否则用简单方式。</translation>
    </message>
    <message>
        <source>Suffi&amp;x:</source>
        <comment>label of the backup suffix</comment>
        <translation>后缀(&amp;X)：</translation>
    </message>
    <message>
        <source>The backup suffix &quot;%s&quot; cannot be used: give one such as ~ or .orig, without a /, that does not end like a page.</source>
        <comment>a run refused for its backup suffix</comment>
        <translation>备份后缀“%s”不能使用：请给出像 ~ 或 .orig 这样不含 / 且结尾不像页面的后缀。</translation>
    </message>
    <message>
        <source>These arguments were not used: give one existing folder, or pages ending in .htm or .html:</source>
        <comment>arguments of the program that it could not use</comment>
        <translation>以下参数未被使用：请给出一个已存在的文件夹，或以 .htm 或 .html 结尾的页面：</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <comment>title of the folder chooser</comment>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <comment>folder chooser: the box with the path of the folder shown</comment>
        <translation>文件夹(&amp;F)：</translation>
    </message>
    <message>
        <source>&amp;Subfolders:</source>
        <comment>folder chooser: the list of the folders in the folder shown</comment>
        <translation>子文件夹(&amp;S)：</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <comment>folder chooser: goes to the folder above</comment>
        <translation>上一级(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <comment>folder chooser: goes to the home folder</comment>
        <translation>主文件夹(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Desktop</source>
        <comment>folder chooser: goes to the desktop folder</comment>
        <translation>桌面(&amp;D)</translation>
    </message>
    <message>
        <source>Show h&amp;idden folders</source>
        <comment>folder chooser: also lists folders whose names begin with a dot</comment>
        <translation>显示隐藏文件夹(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;New folder...</source>
        <comment>folder chooser: makes a folder in the folder shown</comment>
        <translation>新建文件夹(&amp;N)...</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <comment>folder chooser: asks for the name of the folder to make</comment>
        <translation>新文件夹的名称：</translation>
    </message>
</context>
</TS>
