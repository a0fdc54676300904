#!/usr/bin/python3
"""Sealed pages against an HTML parser we did not write (Debian's html5lib).

Every page is cleaned by quillmere-cli as it is and sealed (--seal, --offline),
and each result is parsed by html5lib. What the parser sees in a sealed page
must be what it sees in the page cleaned alone, with only this gone: every
attribute whose name starts with "on", script URLs (made "#"), refresh <meta>
tags, script preloads, object, embed and applet elements, offline also remote
<link> hints and <base>, and the one policy <meta> tag added. The parser's
own tokenizer and character-reference table decide, not ours. (html5lib 1.1
predates the rule that </p> and </br> end svg and math content, and closes
an svg title or desc by an end tag where the standard ignores it; the pages
made here close their svg content, and leave those out.)

Usage: html5lib_differential.py CLI [--generated N] [--seed S] PATH...
PATH is a page or a folder (its pages, any depth); folders that do not exist
are passed over with a line saying so. Exits 1 on the first difference, with
the page, the options and both views around it.
"""

import argparse
import multiprocessing
import os
import random
import subprocess
import sys

try:
    import html5lib
except ImportError:
    print("html5lib_differential: skipped: python3-html5lib is not installed "
          "(scripts/install-deps installs it)")
    sys.exit(77)

URL_ATTRIBUTES = {
    "href", "src", "action", "formaction", "data", "xlink:href", "background", "poster",
    "srcdoc", "codebase", "cite", "longdesc", "lowsrc", "dynsrc", "manifest", "classid",
    "usemap", "icon", "profile", "archive"}
PLUGINS = {"object", "embed", "applet"}
FORMATTING = {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong",
              "tt", "u"}
MODES = [["-m", "all"], ["-m", "iframes"]]
LEVELS = ["--seal", "--offline"]
BLANKS = " \t\n\r\f"


def url_text(value):
    """The URL as the URL parser reads it: leading C0 and spaces stripped,
    tabs and line breaks dropped."""
    value = value.lstrip("".join(chr(c) for c in range(0x21)))
    return "".join(c for c in value if c not in "\t\n\r")


def is_script_url(value):
    return url_text(value).lower().startswith(("javascript:", "vbscript:"))


def is_remote(value):
    url = url_text(value).lower()
    return url[:2] in ("//", "\\\\", "/\\", "\\/") or url.startswith(
        ("http:", "https:", "ftp:", "ws:", "wss:"))


def tokens(value):
    return {t.lower() for t in value.split() if t}


def element_goes(tag, attrs, offline):
    """True for an element sealing takes out whole."""
    if tag in PLUGINS:
        return True
    if tag == "meta":
        return attrs.get("http-equiv", "").lower() == "refresh"
    if tag == "link":
        rel = tokens(attrs.get("rel", ""))
        if rel & {"modulepreload", "import"}:
            return True
        if rel & {"preload", "prefetch"} and attrs.get("as", "").lower() == "script":
            return True
        hints = {"preconnect", "dns-prefetch", "prefetch", "prerender"}
        return offline and bool(rel & hints) and is_remote(attrs.get("href", ""))
    if tag == "base":
        return offline and is_remote(attrs.get("href", ""))
    return False


def local_name(name):
    # html5lib names foreign attributes {namespace}name or with a prefix.
    if isinstance(name, tuple):
        name = (name[0] + ":" if name[0] else "") + name[1]
    if name.startswith("{http://www.w3.org/1999/xlink}"):
        name = "xlink:" + name.split("}", 1)[1]
    return name


def tag_of(element):
    tag = element.tag if isinstance(element.tag, str) else ""
    return tag.split("}", 1)[1] if tag.startswith("{") else tag


def view(document, expect_sealed, offline):
    """The parse as a list of events. With expect_sealed, what sealing should
    leave of it; otherwise the policy tag is taken out (it must be there once)."""
    events = []
    framing = set()

    policies = 0

    def text(t):
        if not t:
            return
        if events and events[-1][0] == "text":
            events[-1] = ("text", events[-1][1] + t)
        else:
            events.append(("text", t))

    def walk(element):
        nonlocal policies
        tag = element.tag
        if not isinstance(tag, str):  # a comment or processing instruction
            events.append(("comment", element.text))
            text(element.tail)
            return
        if tag == "DOCUMENT_ROOT":
            for child in element:
                walk(child)
            return
        if tag == "<!DOCTYPE>":
            events.append(("doctype", element.text))
            text(element.tail)
            return
        name = tag_of(element)
        html = not tag.startswith("{")
        attrs = {local_name(k): v for k, v in element.attrib.items()}
        # Where svg or math content ends at an embed or meta tag, sealing
        # keeps the tag without its attributes: on both sides such a tag
        # counts as gone.
        if html and name in ("embed", "meta") and not attrs:
            text(element.tail)
            return
        if expect_sealed:
            if html and element_goes(name, attrs, offline):
                text(element.tail)
                return
            attrs = {k: ("#" if k in URL_ATTRIBUTES and is_script_url(v) else v)
                     for k, v in attrs.items() if not k.lower().startswith("on")}
        elif (name == "meta" and attrs.get("http-equiv", "").lower() == "content-security-policy"
              and attrs.get("content", "").startswith(("script-src 'none'", "default-src 'none'"))):
            policies += 1
            text(element.tail)
            return
        # Taking out a tag that ended the head (embed, object) moves where
        # the body starts; the elements stay in the same order, and the
        # body's attributes are compared at the end.
        # Formatting elements (b, a, font, ...) that a removed element had
        # stood among are rebuilt by the parser in other places: where they
        # begin is not compared, only which of them there are, with their
        # attributes.
        # A noscript that the removal of an object or embed leaves in the
        # head ends before content the head cannot hold (without scripts).
        # The page's first comments stand before <html> or, after the
        # policy tag, inside it: <html> itself is not placed either.
        flat = html and name in {"html", "head", "body", "noscript"} | FORMATTING
        if flat:
            framing.add((name, tuple(sorted(attrs.items()))))
        else:
            events.append(("start", name, tuple(sorted(attrs.items()))))
        text(element.text)
        for child in element:
            walk(child)
        if not flat:
            events.append(("end", name))
        text(element.tail)

    walk(document.getroot() if hasattr(document, "getroot") else document)
    # The policy tag opens the head a little earlier, and blanks between it
    # and the page's first content go into the head, where they had gone
    # nowhere: runs of blanks count as one space.
    flat_events = []
    for event in events:
        if event[0] == "text":
            # Where a tag that goes stood after a text '<' and before a
            # letter, its '>' stays so that the two do not make a new tag.
            event = ("text", " ".join(event[1].split()).replace("<>", "<"))
            if event[1] == "":
                continue
            if flat_events and flat_events[-1][0] == "text":
                flat_events[-1] = ("text", flat_events[-1][1] + " " + event[1])
                continue
        # A stray </p> makes an empty p in the body and nothing in the head,
        # where the page stays longer when its embed or applet has gone.
        if event == ("end", "p") and flat_events and flat_events[-1] == ("start", "p", ()):
            flat_events.pop()
            continue
        flat_events.append(event)
    return flat_events + sorted(framing), policies


def parse(data):
    # Latin-1 maps each byte to one character: the parser reads the bytes we
    # wrote, whatever encoding the page names.
    parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree", fullTree=True),
                                 namespaceHTMLElements=False)
    return parser.parse(data.decode("latin-1"))


def run(cli, options, page):
    done = subprocess.run([cli, "-q", *options, "-"], input=page, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"quillmere-cli {' '.join(options)} exited with {done.returncode}: "
                           f"{done.stderr.decode(errors='replace')}")
    return done.stdout


def leftovers(events):
    """Handlers and script URLs the parser still sees."""
    found = []
    for event in events:
        # Start events, and the formatting and framing elements kept apart.
        if event[0] not in {"start", "html", "head", "body", "noscript"} | FORMATTING:
            continue
        name, attrs = (event[1], event[2]) if event[0] == "start" else event
        for k, v in attrs:
            if k.lower().startswith("on") or (k in URL_ATTRIBUTES and is_script_url(v)):
                found.append(f"<{name} {k}={v!r}>")
    return found


def check(job):
    cli, name, page = job
    problems = []
    for mode in MODES:
        cleaned = run(cli, mode, page)
        for level in LEVELS:
            offline = level == "--offline"
            sealed = run(cli, mode + [level], page)
            want, _ = view(parse(cleaned), True, offline)
            got, policies = view(parse(sealed), False, offline)
            what = f"{name}: {' '.join(mode)} {level}"
            left = leftovers(got)
            if left:
                problems.append(f"{what}: the parser still sees {left[:3]}")
            if policies != 1:
                problems.append(f"{what}: {policies} policy tags where one belongs")
            if got != want:
                at = next(i for i in range(min(len(got), len(want)) + 1)
                          if i >= len(got) or i >= len(want) or got[i] != want[i])
                problems.append(f"{what}: differs at event {at}:\n  sealed:   "
                                f"{got[max(0, at - 2):at + 3]}\n  expected: "
                                f"{want[max(0, at - 2):at + 3]}")
            if problems:
                return problems
    return problems


# Pieces of hostile pages: handlers and script URLs in every way the tokenizer
# reads attributes, and the places where tags are text.
PIECES = [
    "<a href=x onclick=go()>a</a>", "<img src=x onerror='e()'/>", "<div/onmouseover=\"m()\">",
    "<body OnLoad=\"l()\">", "<a href=\"&#106;avascript:alert(1)\">j</a>",
    "<a href=' \t java\nscript:x'>t</a>", "<a href=&#x6A&#x61vascript:x>h</a>",
    "<a href=\"javascript&colon;x\">c</a>", "<form action=vbscript:x><button formaction=JAVASCRIPT:y>",
    "<iframe srcdoc=\"javascript:x\"></iframe>", "<object data=x><param name=a></object>",
    "<embed src=x.swf>", "<applet code=x></applet>", "<meta http-equiv=Refresh content=0;url=y>",
    "<link rel=preload as=script href=//x/a.js>", "<link rel=modulepreload href=m.js>",
    "<link rel=preconnect href=https://cdn.example>", "<link rel=dns-prefetch href=//cdn.example>",
    "<base href=http://example.com/>", "<link rel=stylesheet href=s.css>",
    "<textarea><b onclick=x></textarea>", "<title><i onclick=y></title>", "<xmp><a onclick=z></xmp>",
    "<style>/* <b onclick=s> */</style>", "<script>var a='<a onclick=q>';</script>",
    "<script><!--<script>x</script><b onclick=r>--></script>", "<!-- <img onerror=c> -->",
    "<!--> <b onclick=v>", "<?php <i onclick=w> ?>", "<svg onload=s()><a xlink:href=javascript:x>x</a></svg>",
    "<svg><title><i onclick=t></i></title><foreignObject><p onclick=f>p</p></foreignObject></svg>",
    "<p title=\"a > b\" onclick=1>", "<p a=\"1\"onclick=\"2\"b=3>", "<p =x onclick=y>", "<p onclick>",
    "<p onclick=>", "<input value=javascript:x>", "<x-y on-x=1 onx=2>", "text < more", "<<b>",
    "</span onclick=x>", "<noscript><img src=p onerror=n></noscript>", "<plaintext><b onclick=p>",
    "\n", "\r\n", " ", "x", "<p>", "<br/>",
]


def generated(count, seed):
    rng = random.Random(seed)
    for k in range(count):
        parts = [rng.choice(PIECES) for _ in range(rng.randint(1, 30))]
        head = rng.choice(["", "<!DOCTYPE html>", "<!doctype html><html><head>",
                           "<!-- c --><html lang=en><head><meta charset=utf-8>"])
        yield f"generated-{seed}-{k}", (head + "".join(parts)).encode()


def pages(paths):
    for path in paths:
        if not os.path.exists(path):
            print(f"html5lib_differential: {path} is not there; passed over", file=sys.stderr)
            continue
        if os.path.isfile(path):
            yield path
            continue
        for root, _, files in sorted(os.walk(path)):
            for f in sorted(files):
                yield os.path.join(root, f)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--generated", type=int, default=0)
    parser.add_argument("--seed", type=int, default=19)
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("paths", nargs="*")
    args = parser.parse_intermixed_args()

    jobs = [(args.cli, p, open(p, "rb").read()) for p in pages(args.paths)]
    jobs += [(args.cli, n, b) for n, b in generated(args.generated, args.seed)]
    if not jobs:
        print("html5lib_differential: no pages", file=sys.stderr)
        return 1
    with multiprocessing.Pool(args.jobs) as pool:
        for problems in pool.imap(check, jobs, chunksize=4):
            if problems:
                print("\n".join(problems), file=sys.stderr)
                pool.terminate()
                return 1
    print(f"html5lib_differential: {len(jobs)} pages, each as html5lib reads it: "
          f"only the sealed spans differ")
    return 0


if __name__ == "__main__":
    sys.exit(main())
