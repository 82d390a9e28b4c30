#version 330

// A lamp sprite in the lamp colour; fading dims it, or with ChangeSize only
// its size changed in the vertex program and its brightness stays.
uniform sampler2D diffuseMap;
uniform vec4 Color;
uniform float ChangeSize;

in vec2 spriteCoord;
in float fade;
in float blink;
#ifdef LAMP_COLOURS
in vec3 tint; // the lamp's bulb colour
#endif

out vec4 fragColour;

void main()
{
    vec4 sprite = texture(diffuseMap, spriteCoord);
    float dim = mix(fade, 1.0, clamp(ChangeSize, 0.0, 1.0)) * blink;
    vec3 colour = sprite.rgb * Color.rgb;
#ifdef LAMP_COLOURS
    colour *= tint;
#endif
    fragColour = vec4(colour * dim, sprite.a * dim);
}
