#!/usr/bin/env python3
"""Removes script, noscript and iframe elements and HTML comments from every
.htm/.html page under SOURCE, writing the results under DEST with the same
relative paths: the parser-based way of doing what quillmere-cli -m all does,
for bench/compare.sh.

Python's html.parser decides where elements and comments start and end; the
text that is kept is copied from the page as it stands (start and end tags
included), so only the removed parts change.

With --comments it removes the comments only.

Usage: html_parser_clean.py [--comments] SOURCE DEST
"""

import os
import sys
from html.parser import HTMLParser

REMOVED = {"script", "noscript", "iframe"}  # elements removed with all inside


class Cleaner(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.out = []
        self.depth = 0  # inside how many removed elements
        self.keep_end_tag = False

    def emit(self, text):
        if self.depth == 0:
            self.out.append(text)

    def handle_starttag(self, tag, attrs):
        if tag in REMOVED:
            self.depth += 1
        else:
            self.emit(self.get_starttag_text())

    def handle_startendtag(self, tag, attrs):
        if tag not in REMOVED:
            self.emit(self.get_starttag_text())

    def handle_endtag(self, tag):
        if tag in REMOVED and self.depth > 0:
            self.depth -= 1
            self.keep_end_tag = False
        else:
            self.keep_end_tag = self.depth == 0

    # The parser hands end tags over by name only; their text is taken from
    # the input once the parser has found where the tag ends.
    def parse_endtag(self, i):
        self.keep_end_tag = False
        j = super().parse_endtag(i)
        if self.keep_end_tag and j > i:
            self.out.append(self.rawdata[i:j])
        return j

    def handle_data(self, data):
        self.emit(data)

    def handle_entityref(self, name):
        self.emit("&" + name + ";")

    def handle_charref(self, name):
        self.emit("&#" + name + ";")

    def handle_comment(self, data):
        pass

    def handle_decl(self, decl):
        self.emit("<!" + decl + ">")

    def handle_pi(self, data):
        self.emit("<?" + data + ">")

    def unknown_decl(self, data):
        self.emit("<![" + data + "]>")


def clean(text):
    cleaner = Cleaner()
    cleaner.feed(text)
    cleaner.close()
    return "".join(cleaner.out)


def main():
    global REMOVED
    args = sys.argv[1:]
    if args[:1] == ["--comments"]:
        REMOVED = set()
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    source, dest = args
    for folder, _, files in os.walk(source):
        for name in files:
            if not name.lower().endswith((".htm", ".html")):
                continue
            path = os.path.join(folder, name)
            target = os.path.join(dest, os.path.relpath(path, source))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            # Latin-1 maps every byte to one character, so any page goes
            # through unchanged apart from what is removed.
            with open(path, "rb") as f:
                text = f.read().decode("latin-1")
            with open(target, "wb") as f:
                f.write(clean(text).encode("latin-1"))


if __name__ == "__main__":
    main()
