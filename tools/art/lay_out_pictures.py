#!/usr/bin/env python3
# Lays the picture plan (data/words/photos.txt) out as scenes, rewriting each object's box and
# label in place: python3 tools/art/lay_out_pictures.py data/words/photos.txt data/words/photos.txt,
# then compose the pictures (the compose-photos target) and look them over on the contact sheet
# (plindor-photocompose --sheet data/words/photos.txt data/words/photos docs/pictures/contact-sheet.png).
# Ground things stand on the scene's ground line, sky things in the sky, wall things on the wall,
# each size class at one scale in a picture; labels under things (above, where two would meet).
import re,sys
W,H=640,348
LABEL_H=36
def lw(word): return 16*len(word)+28
SKY={'SUN','MOON','STAR','CLOUD','RAINBOW','PLANE','ROCKET','PLANET','KITE','GULL','DOVE','CROW','RAIN'}
BALLOONISH={'BALLOON'}
WALL={'CLOCK','SHIELD','SWORD','FLAG','HEART'}
WATER={'BOAT','ISLAND','DOLPHIN','FISH'}
LARGE={'HIKER','GROOM','BABY','TREE','HOUSE','TRUCK','BUS','HORSE','COW','CAMEL','PIANO','BOAT','SAILOR','CHEF','BRIDE','BOY','GIRL','SNOWMAN','ROBOT','BEAR','ISLAND','HARP','CELLO','TABLE','TIGER','TRAIN','GUITAR','PENGUIN','WOLF','GOAT','SHEEP','PIG','DOG','MONKEY','RACCOON','BIKE','CAR','WAGON','MAILBOX','DOLPHIN','SLED','BROOM','DRUM','BALLOON'}
MEDIUM={'CAT','KITTEN','DUCK','TURKEY','PUMPKIN','LIZARD','FROG','PUFFIN','FLOWER','TULIP','DAISY','LAMP','CLOCK','SHIELD','FLAG','TROPHY','GLOBE','VIOLIN','TRUMPET','FLUTE','SAW','HAMMER','CAKE','TEAPOT','BOTTLE','MILK','CORN','LAPTOP','GIFT','FIRE','SWORD','BIRD','HEART','MELON','BREAD','PIZZA','BURGER','SOUP','STEAK','PANCAKE','CHEESE','PIE'}
SIZE={'L':150,'M':95,'S':62}
def size(word):
    return 'L' if word in LARGE else 'M' if word in MEDIUM else 'S'
# Where the things of a scene stand (their bottom) and the top of its sky or wall band.
GROUND={'meadow':282,'snow':282,'road':300,'room':300,'kitchen':272,'office':300,'table':265,
        'stage':300,'workshop':300,'castle':300,'party':300,'night':285,'sea':318,'sky':300}
INTERIOR={'room','kitchen','office','table','stage','workshop','castle','party'}
lines=open(sys.argv[1]).read().split('\n')
out=[];pic=None
def flush():
    if not pic: return
    scene=pic['scene']; objs=pic['objs']
    ground=GROUND[scene]
    def place(word):
        if scene=='sky' and word not in ('BALLOON',): return 'sky'
        if word in SKY and scene not in INTERIOR: return 'sky'
        if word in WALL and scene in INTERIOR: return 'wall'
        if scene=='sea' and word in WATER: return 'water'
        return 'ground'
    kinds=[place(o['word']) for o in objs]
    # One scale per picture: its largest class of things standing on the ground stands about
    # 150 pixels tall, the others in proportion.
    standing=[SIZE[size(o['word'])] for o,k in zip(objs,kinds) if k=='ground']
    factor=min(2.2,150/max(standing)) if standing else 1
    # Horizontal slots in the plan's own order of things, left to right.
    order=sorted(range(len(objs)),key=lambda i:objs[i]['x'])
    n=len(objs); slot=W/n
    boxes=[None]*n
    for rank,i in enumerate(order):
        o=objs[i]; k=kinds[i]; s=size(o['word'])
        h=SIZE[s]*(factor if k=='ground' else 1)
        if k=='sky': h=min(h,80); bottom=30+h+(rank%2)*25
        elif k=='wall': h=min(h,80); bottom=60+h
        elif k=='water':
            h=min(h,110) if o['word'] not in ('FISH','DOLPHIN') else 60
            bottom=250 if o['word'] not in ('FISH','DOLPHIN') else 285
        else:
            bottom=ground
            if scene=='sea': h=min(h,70)
        # Interior scenes: the large class of furniture and people stands taller than the table
        # line allows only when the floor is low enough.
        h=min(h,bottom-10)
        w=min(slot-12,h*1.25 if s!='S' else h*1.4)
        cx=slot*rank+slot/2
        x=int(round(cx-w/2)); y=int(round(bottom-h))
        boxes[i]=[x,y,int(round(w)),int(round(h))]
    # Labels centred under each thing; one that would meet its left neighbour's goes above it.
    labels=[None]*n
    placed=[]
    for rank,i in enumerate(order):
        x,y,w,h=boxes[i]; word=objs[i]['word']
        L=lw(word)
        lx=int(round(x+w/2-L/2)); lx=max(2,min(W-L-2,lx))
        ly=y+h+4
        if ly+LABEL_H>H-2: ly=H-2-LABEL_H
        def clash(ly):
            return any(not (lx+L<=px or px+pl<=lx or ly+LABEL_H<=py or py+LABEL_H<=ly) for px,py,pl in placed)
        if clash(ly):
            alt=max(2,y-LABEL_H-4)
            ly=alt
        placed.append((lx,ly,L))
        labels[i]=(lx,ly)
    out.append(pic['line'])
    for i,o in enumerate(objs):
        x,y,w,h=boxes[i]; lx,ly=labels[i]
        out.append(f"object {o['word']} {x} {y} {w} {h} {lx} {ly} {o['art']}")
for l in lines:
    m=re.match(r'picture (\d+) (\S+) (\S+) (.*)',l)
    if m:
        flush(); pic={'line':l,'scene':m.group(3),'objs':[]}; continue
    m=re.match(r'object (\S+) (\d+) (\d+) (\d+) (\d+) (\d+) (\d+) (\S+)',l)
    if m and pic:
        pic['objs'].append({'word':m.group(1),'x':int(m.group(2)),'art':m.group(8)}); continue
    if pic and l.strip()=='' :
        flush(); pic=None; out.append(l); continue
    flush() if False else None
    out.append(l)
flush()
open(sys.argv[2],'w').write('\n'.join(out))
