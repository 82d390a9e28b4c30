#version 330

// The fish: their picture times the tint, doubled, so that a tint of 0.5
// shows the picture as it is (the fixed stages' modulate-times-two, which the
// renderer's programs do themselves).
uniform sampler2D diffuseMap;
uniform vec4 tint;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 picture = texture(diffuseMap, texCoord);
    fragColour = vec4(picture.rgb * tint.rgb * 2.0, picture.a);
}
