// The hosts that EasyList and EasyPrivacy block outright (`||host^` rules that
// no `domain=` option limits to some sites): a request to one of them, or to a
// host under one, counts as a request to an advertising or tracking host.
import fs from 'node:fs';

export function loadTrackerHosts(listFiles) {
  const hosts = new Set();
  for (const file of listFiles) {
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
      const rule = /^\|\|([a-z0-9.-]+)\^(\$(.*))?$/i.exec(line.trim());
      if (rule && !/(^|,)domain=/.test(rule[3] ?? '')) hosts.add(rule[1].toLowerCase());
    }
  }
  return hosts;
}

export function isTrackerHost(hosts, host) {
  for (let name = host.toLowerCase(); name;
       name = name.slice(name.indexOf('.') + 1 || name.length)) {
    if (hosts.has(name)) return true;
  }
  return false;
}
