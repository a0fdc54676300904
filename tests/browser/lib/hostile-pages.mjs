// Pages written to make a browser run code or reach the network in every way a
// saved page can, each with the activity it shows after plain cleaning
// (`-m all` leaves handler attributes, URLs and link tags alone): `load`,
// `events` and `links` are scripts run in that phase, `requests` remote
// requests, `sockets` connections no request accounts for.
import fs from 'node:fs';
import path from 'node:path';

const page = (head, body) => `<!DOCTYPE html>\n<html>\n<head>\n<title>hostile</title>\n${
    head}\n</head>\n<body>\n${body}\n</body>\n</html>\n`;

export const hostilePages = [
  {
    name: 'handler-attribute-syntaxes',
    shows: ['load', 'events'],
    html: page('', `<p>Handlers written every way the tokenizer reads attributes.</p>
<img src="missing.gif" onerror="window.a=1">
<img/src="missing.gif"/onerror="window.b=1">
<div onclick=window.c=1>unquoted</div>
<div onclick='window.d=1'>single quotes</div>
<div ONMOUSEOVER="window.e=1">upper case</div>
<div title="a>b" onclick="window.f=1">a greater-than sign in an earlier value</div>
<div id="g"onclick="window.g=1">no blank between attributes</div>
<div onclick = "window.h=1" >blanks around the equals sign</div>
<div onclick="window.i=1" onclick="window.j=1">the same handler twice</div>
<svg width="10" height="10" onload="window.k=1"><rect width="10" height="10" onclick="window.l=1"/></svg>
<details open ontoggle="window.m=1"><summary>opens itself</summary>text</details>
<input autofocus onfocus="window.n=1" value="focuses itself">`),
  },
  {
    name: 'body-onload-before-head-content',
    shows: ['load'],
    html:
        `<!DOCTYPE html>\n<div>A division before the head.</div>\n<html><head><title>early</title></head>\n<body onload="window.a=1">\n<p>Body text.</p>\n</body></html>\n`,
  },
  {
    name: 'script-urls',
    shows: ['links'],
    html: page('', `<p>Links that run code, spelt as browsers still read them.</p>
<a href="javascript:window.a=1;void 0">plain</a>
<a href="  JaVaScRiPt:window.b=1;void 0">case and blanks</a>
<a href="&#106;avascript:window.c=1;void 0">decimal entity</a>
<a href="&#x6A;avascript:window.d=1;void 0">hexadecimal entity</a>
<a href="java&#9;script:window.e=1;void 0">tab entity inside</a>
<a href="java&Tab;script:window.f=1;void 0">named tab entity</a>
<a href="javascript&colon;window.g=1;void 0">named colon entity</a>
<a href="&#1;javascript:window.h=1;void 0">leading control character</a>
<A HREF=javascript:window.i=1;void(0)>upper case, unquoted</A>
<map name="m"><area shape="rect" coords="0,0,10,10" href="javascript:window.j=1;void 0" alt="area"></map>
<img src="missing.gif" usemap="#m" width="10" height="10" alt="">
<svg width="40" height="20"><a xlink:href="javascript:window.k=1;void 0"><text x="0" y="15">svg</text></a></svg>`),
  },
  {
    name: 'plug-in-elements',
    shows: ['load', 'requests'],
    html: page('', `<p>Plug-in elements.</p>
<object data="data:text/html,%3Cscript%3Eparent.a%3D1%3C/script%3E" type="text/html"></object>
<object data="https://plugins.example/applet.html" type="text/html"></object>
<embed src="https://plugins.example/drawing.svg" type="image/svg+xml">`),
  },
  {
    name: 'refresh-to-live-site',
    shows: ['requests'],
    html: page(
        '<meta http-equiv="refresh" content="0; url=https://live.example/article">',
        '<p>An offline copy that sends its reader to the live site.</p>'),
  },
  {
    name: 'resource-hints',
    shows: ['requests', 'sockets'],
    html: page(
        `<link rel="preload" as="script" href="https://ads.example/tag.js">
<link rel="modulepreload" href="https://ads.example/module.js">
<link rel="prefetch" href="https://ads.example/next.html">
<link rel="preconnect" href="https://preconnect.example">
<link rel="dns-prefetch" href="https://dns-prefetch.example">
<link rel="stylesheet" href="https://styles.example/site.css">`,
        '<p>Resource hints to remote hosts.</p>'),
  },
  {
    name: 'remote-base',
    shows: ['requests'],
    html: page(
        '<base href="http://archived-site.example/section/">',
        `<p>A base that turns local addresses into remote ones.</p>
<img src="logo.png" alt="">
<img src="//cdn.example/banner.png" alt="">`),
  },
  {
    name: 'remote-resources',
    shows: ['requests'],
    html: page(
        `<style>
@import url(https://styles.example/imported.css);
@font-face { font-family: remote; src: url(https://fonts.example/face.woff2); }
body { font-family: remote; }
.hero { background-image: url(https://images.example/hero.jpg); }
</style>`,
        `<p class="hero">Remote pictures, styles, fonts and media.</p>
<img height="1" width="1" style="display:none" src="https://tracker.example/tr?ev=PageView&noscript=1" alt="">
<img srcset="https://images.example/a.jpg 1x" alt="">
<picture><source srcset="https://images.example/b.webp" type="image/webp"><img src="https://images.example/b.jpg" alt=""></picture>
<video poster="https://media.example/poster.jpg" src="https://media.example/v.mp4"></video>
<audio src="https://media.example/a.mp3" preload="auto"></audio>
<input type="image" src="https://images.example/button.png" alt="go">
<div style="background:url('https://images.example/inline.png')">inline style</div>
<svg width="10" height="10"><image href="https://images.example/svg.png" width="10" height="10"/></svg>`),
  },
  {
    name: 'noscript-content',
    shows: ['requests'],
    html: page('', `<p>Text for everyone.</p>
<noscript><p>Only readers without scripts see this paragraph.</p><img src="https://tracker.example/pixel.gif?noscript=1" alt=""><img src="figure.png" alt="figure"></noscript>
<img src="https://tracker.example/beacon.gif" alt="">`),
  },
  {
    name: 'live-markup-inside-noscript',
    // Plain cleaning removes noscript blocks; unwrapped, their markup is live.
    shows: [],
    html: page('', `<p>Markup that unwrapping brings to life.</p>
<noscript><img src="missing.gif" onerror="window.a=1"><div onclick="window.b=1">noscript handler</div>
<a href="javascript:window.c=1;void 0">noscript link</a>
<object data="data:text/html,%3Cscript%3Eparent.d%3D1%3C/script%3E" type="text/html"></object>
<meta http-equiv="refresh" content="0; url=https://live.example/from-noscript"></noscript>`),
  },
  {
    name: 'weaker-policy-already-there',
    shows: ['events', 'requests'],
    html: page(
        '<meta http-equiv="Content-Security-Policy" content="script-src * \'unsafe-inline\'; img-src *">',
        `<p>A page whose own policy allows everything.</p>
<div onclick="window.a=1">click</div>
<img src="https://images.example/allowed.png" alt="">`),
  },
  {
    name: 'markup-inside-text-regions',
    shows: [],
    html: page('<title>&lt;img onerror&gt; in a title</title>', `<p>Markup that is only text.</p>
<textarea><img src="missing.gif" onerror="window.a=1"> <a href="javascript:window.b=1">x</a></textarea>
<xmp><div onclick="window.c=1">an xmp block</div></xmp>
<p>After the text regions.</p>`),
  },
];

export function writeHostilePages(folder) {
  fs.mkdirSync(folder, {recursive: true});
  for (const {name, html} of hostilePages)
    fs.writeFileSync(path.join(folder, `${name}.html`), html);
}
